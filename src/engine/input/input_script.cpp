/*
 * Converts between input script text and InputEvent values, in both directions. Reading cuts the
 * text into lines, splits each into tokens and hands them to a LineParser made for that line
 * alone, while ParseInputScript adds the one rule that spans lines, the order of frames. A bad
 * line throws InputScriptError, so a caller gets the whole list of events or none. Writing uses
 * the same words that the parser compares against, so a word changed on one side must change on
 * the other.
 */
#include "engine/input/input_script.h"

#include <array>
#include <charconv>
#include <cmath>

#include "engine/platform/files.h"

namespace eng {

namespace {
std::string Where(const std::string& file, int line) {
  return line > 0 ? file + ":" + std::to_string(line) : file;
}

// Splits on spaces and tabs; more tokens than fit are counted but not kept.
struct Tokens {
  // The longest form, a pointer event, has six tokens. The views point into the script text, which
  // must outlive them.
  std::array<std::string_view, 7> items;
  std::size_t count = 0;
};

Tokens Split(std::string_view line) {
  Tokens t;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    // Reached after trailing blanks. Without it "5 window quit " would gain an empty fourth token
    // and fail the count of three.
    if (i == line.size()) break;
    std::size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
    if (t.count < t.items.size()) t.items[t.count] = line.substr(start, i - start);
    // Counts tokens that found no slot too, so an overlong line fails the exact count in Expect.
    ++t.count;
  }
  return t;
}

// A token as an error shows it: in quotes, bytes that are not printable ASCII as \xNN, and cut
// short, so a binary or huge line cannot flood the terminal or the log.
std::string Quoted(std::string_view token) {
  constexpr std::size_t kShown = 24;
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out = "'";
  for (std::size_t i = 0; i < token.size() && i < kShown; ++i) {
    // Unsigned, because a plain char may be negative and would then index before kHex. Byte 0xC3
    // gives kHex[12] and kHex[3], shown as \xc3.
    const auto byte = static_cast<unsigned char>(token[i]);
    if (byte >= 0x20 && byte < 0x7f) {
      out += static_cast<char>(byte);
    } else {
      out += "\\x";
      out += kHex[byte >> 4];
      out += kHex[byte & 0xf];
    }
  }
  out += token.size() > kShown ? "'..." : "'";
  return out;
}

// Succeeds only if the whole token is the number: "12x" stops at the x and fails, as does a value
// too large for N. An unsigned N also refuses "-1".
template <class N>
bool ParseNumber(std::string_view s, N& out) {
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && end == s.data() + s.size();
}

// Keeps references to the file name and the tokens, so it must not outlive them. The line needs at
// least one token, since Parse starts with the frame number.
class LineParser {
 public:
  LineParser(const std::string& file, int line, const Tokens& t) : file_(file), line_(line), t_(t) {}

  InputEvent Parse() {
    InputEvent e;
    if (!ParseNumber(t_.items[0], e.frame) || e.frame == 0) {
      Fail(Quoted(t_.items[0]) + " is not a frame number (1 or more)");
    }
    // Checked before the second token is read, so a lone frame number gets this message instead of
    // a complaint about an unknown device ''.
    if (t_.count < 2) Fail("a device (key, pointer, pad or window) must follow the frame number");
    std::string_view device = t_.items[1];
    if (device == "key") {
      ParseKey(e);
    } else if (device == "pointer") {
      ParsePointer(e);
    } else if (device == "pad") {
      ParsePad(e);
    } else if (device == "window") {
      ParseWindow(e);
    } else {
      Fail("unknown device " + Quoted(device) + " (key, pointer, pad or window)");
    }
    return e;
  }

 private:
  // Being noreturn lets ParseUpDown end in a call to it without returning a value, and callers use
  // a parsed value straight after the check that guards it.
  [[noreturn]] void Fail(const std::string& what) const { throw InputScriptError(file_, line_, what); }

  // Demands the exact count, so it runs before a form's own tokens are read, and extra words are
  // refused as well as missing ones.
  void Expect(std::size_t count, const char* form) const {
    if (t_.count != count) Fail(std::string("expected \"") + form + "\"");
  }

  void ParseKey(InputEvent& e) const {
    Expect(4, "frame key down|up KEY");
    e.device = InputDevice::Key;
    e.action = ParseUpDown(t_.items[2], false);
    auto key = KeyFromName(t_.items[3]);
    if (!key) Fail("unknown key " + Quoted(t_.items[3]));
    e.key = *key;
  }

  void ParsePointer(InputEvent& e) const {
    Expect(6, "frame pointer ID down|up|move X Y");
    e.device = InputDevice::Pointer;
    if (!ParseNumber(t_.items[2], e.pointer) || e.pointer < 0) {
      Fail(Quoted(t_.items[2]) + " is not a pointer id (0 is the mouse, 1 and up fingers)");
    }
    e.action = ParseUpDown(t_.items[3], true);
    // from_chars accepts "inf" and "nan" as floats, so the finite test is what keeps them out of
    // positions.
    if (!ParseNumber(t_.items[4], e.position.x) || !std::isfinite(e.position.x)) {
      Fail(Quoted(t_.items[4]) + " is not an x coordinate");
    }
    if (!ParseNumber(t_.items[5], e.position.y) || !std::isfinite(e.position.y)) {
      Fail(Quoted(t_.items[5]) + " is not a y coordinate");
    }
  }

  void ParsePad(InputEvent& e) const {
    e.device = InputDevice::Pad;
    // With only "5 pad" this stays empty, matches neither word below and ends in the error for the
    // four-token form.
    std::string_view what = t_.count > 2 ? t_.items[2] : std::string_view();
    // These two take no button, so they are handled before the count of four is demanded.
    if (what == "connect" || what == "disconnect") {
      Expect(3, "frame pad connect|disconnect");
      e.action = what == "connect" ? InputAction::Connect : InputAction::Disconnect;
      return;
    }
    Expect(4, "frame pad down|up BUTTON");
    e.action = ParseUpDown(what, false);
    auto button = PadButtonFromName(t_.items[3]);
    if (!button) Fail("unknown pad button " + Quoted(t_.items[3]));
    e.button = *button;
  }

  void ParseWindow(InputEvent& e) const {
    Expect(3, "frame window quit|background|foreground");
    e.device = InputDevice::Window;
    std::string_view what = t_.items[2];
    if (what == "quit") {
      e.action = InputAction::Quit;
    } else if (what == "background") {
      e.action = InputAction::Background;
    } else if (what == "foreground") {
      e.action = InputAction::Foreground;
    } else {
      Fail("unknown window event " + Quoted(what) + " (quit, background or foreground)");
    }
  }

  // Only pointers pass allowMove; for a key or pad button "move" is reported as an unknown action.
  InputAction ParseUpDown(std::string_view s, bool allowMove) const {
    if (s == "down") return InputAction::Down;
    if (s == "up") return InputAction::Up;
    if (allowMove && s == "move") return InputAction::Move;
    Fail("unknown action " + Quoted(s) + (allowMove ? " (down, up or move)" : " (down or up)"));
  }

  const std::string& file_;
  int line_;
  const Tokens& t_;
};

std::string FormatFloat(float v) {
  // Shortest form that reads back to the same float, so a recording replays to the bit.
  char buffer[32];
  // to_chars writes no terminating zero, so the string is built from the two pointers.
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
  return std::string(buffer, end);
}

// The "?" is reached only by a value outside the enum, and no parser form accepts it.
const char* ActionName(InputAction a) {
  switch (a) {
    case InputAction::Down: return "down";
    case InputAction::Up: return "up";
    case InputAction::Move: return "move";
    case InputAction::Quit: return "quit";
    case InputAction::Background: return "background";
    case InputAction::Foreground: return "foreground";
    case InputAction::Connect: return "connect";
    case InputAction::Disconnect: return "disconnect";
  }
  return "?";
}
}  // namespace

InputScriptError::InputScriptError(const std::string& file, int line, const std::string& what)
    : std::runtime_error(Where(file, line) + ": " + what), file_(file), line_(line) {}

std::vector<InputEvent> ParseInputScript(std::string_view text, const std::string& file) {
  std::vector<InputEvent> events;
  std::uint64_t lastFrame = 0;
  int lineNumber = 0;
  std::size_t start = 0;
  // The test includes start == size, so text ending in a line break gives one last empty line,
  // which is skipped. For "1 window quit\n" (14 bytes) start goes 0, 14, 15 and the loop ends.
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    // Split does not treat '\r' as a blank, so with Windows line endings the last token would read
    // "quit\r" and be refused.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // Counted before blank and comment lines are skipped, so the number in an error matches the
    // line in an editor.
    ++lineNumber;
    start = end + 1;
    Tokens t = Split(line);
    // The count is tested first because front() on an empty view is undefined. A '#' starts a
    // comment only at the first token; after an event it counts as extra tokens.
    if (t.count == 0 || t.items[0].front() == '#') continue;
    InputEvent e = LineParser(file, lineNumber, t).Parse();
    // Equal frames are fine: several events may share a frame and keep their order in the file.
    // Input::Play relies on this sorting.
    if (e.frame < lastFrame) {
      throw InputScriptError(file, lineNumber,
                             "frame " + std::to_string(e.frame) + " comes after frame " + std::to_string(lastFrame) +
                                 " (frames never go backwards)");
    }
    lastFrame = e.frame;
    events.push_back(e);
  }
  return events;
}

std::vector<InputEvent> LoadInputScript(const std::string& path) {
  std::string text;
  std::string error;
  switch (platform::ReadUserFile(path, text, error, true)) {
    case platform::ReadOutcome::Missing:
      throw InputScriptError(path, 0, "no such file");
    case platform::ReadOutcome::Failed:
      throw InputScriptError(path, 0, error);
    case platform::ReadOutcome::Read:
      break;
  }
  return ParseInputScript(text, path);
}

// Writes just the fields that the device's form carries, so key A going down in frame 12 becomes
// "12 key down A".
std::string FormatInputEvent(const InputEvent& e) {
  std::string line = std::to_string(e.frame);
  switch (e.device) {
    case InputDevice::Key:
      line += " key ";
      line += ActionName(e.action);
      line += ' ';
      line += KeyName(e.key);
      break;
    case InputDevice::Pointer:
      line += " pointer " + std::to_string(e.pointer) + ' ' + ActionName(e.action) + ' ' + FormatFloat(e.position.x) +
              ' ' + FormatFloat(e.position.y);
      break;
    case InputDevice::Pad:
      line += " pad ";
      line += ActionName(e.action);
      // Connect and Disconnect must end after the action, since the parser expects exactly three
      // tokens for them.
      if (e.action == InputAction::Down || e.action == InputAction::Up) {
        line += ' ';
        line += PadButtonName(e.button);
      }
      break;
    case InputDevice::Window:
      line += " window ";
      line += ActionName(e.action);
      break;
  }
  return line;
}

}  // namespace eng
