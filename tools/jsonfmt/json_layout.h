#pragma once
#include <string>

#include <nlohmann/json.hpp>

namespace jsonfmt {

// The layout of every JSON file our tools write: two-space indents, and a container that holds
// only plain values (a position, a colour, a frame rectangle, a small component) on one line when
// it fits, so a scene reads like its fields. The text ends with a newline.
std::string LayOut(const nlohmann::ordered_json& doc);

// Reads `text` into `doc`, keeping its keys' order; false with where and why it is not JSON
// ("line 3, column 10: syntax error while parsing value - unexpected ':'; ...") in `error`.
bool Parse(const std::string& text, nlohmann::ordered_json& doc, std::string& error);

}  // namespace jsonfmt
