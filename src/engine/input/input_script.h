#pragma once
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/input_event.h"

namespace eng {

// A bad line of an input script; the message reads "FILE:LINE: what".
class InputScriptError : public std::runtime_error {
 public:
  InputScriptError(const std::string& file, int line, const std::string& what);
  const std::string& file() const { return file_; }
  int line() const { return line_; }

 private:
  std::string file_;
  int line_;
};

// Parses the line-based script format of docs/input-script.md: "frame device event ...".
// Frames never go backwards. Throws InputScriptError at the first bad line.
std::vector<InputEvent> ParseInputScript(std::string_view text, const std::string& file);
// Reads and parses a script file; a missing file is reported as an error of line 0.
std::vector<InputEvent> LoadInputScript(const std::string& path);
// One line of the format, without the line break; parsing it gives the event back exactly.
std::string FormatInputEvent(const InputEvent& event);

}  // namespace eng
