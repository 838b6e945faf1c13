/*
 * Writes a JSON tree as text by walking it recursively, and reads text back into a tree. Write
 * decides for each container whether it goes on one line through OneLine or is spread over
 * indented lines, calling itself for the members. Everything is appended to one shared string, so
 * no partial results are joined on the way back up.
 */
#include "jsonfmt/json_layout.h"

#include <algorithm>

namespace jsonfmt {
namespace {

// Compared with string sizes, so it counts bytes: a non-ASCII character, kept unescaped, takes
// more than one.
constexpr std::size_t kLineWidth = 100;
constexpr int kIndent = 2;

bool IsPlain(const nlohmann::ordered_json& v) { return !v.is_structured(); }

bool HoldsOnlyPlain(const nlohmann::ordered_json& v) {
  return std::all_of(v.begin(), v.end(), [](const nlohmann::ordered_json& m) { return IsPlain(m); });
}

std::string Scalar(const nlohmann::ordered_json& v) { return v.dump(-1, ' ', false); }

std::string Key(const std::string& key) { return nlohmann::ordered_json(key).dump(-1, ' ', false); }

std::string OneLine(const nlohmann::ordered_json& v) {
  if (v.empty()) return v.is_array() ? "[]" : "{}";
  std::string out(1, v.is_array() ? '[' : '{');
  bool first = true;
  for (auto it = v.begin(); it != v.end(); ++it) {
    if (!first) out += ", ";
    first = false;
    if (v.is_object()) out += Key(it.key()) + ": ";
    out += Scalar(*it);
  }
  out += v.is_array() ? ']' : '}';
  return out;
}

// `lead` is what the line already holds before this value. A member "pos" of the root has 2 spaces
// and 7 characters of key, so lead is 9 and its value may take 91.
void Write(const nlohmann::ordered_json& v, int depth, std::size_t lead, std::string& out) {
  if (IsPlain(v)) {
    out += Scalar(v);
    return;
  }
  if (v.empty() || HoldsOnlyPlain(v)) {
    std::string line = OneLine(v);
    if (v.empty() || lead + line.size() <= kLineWidth) {
      out += line;
      return;
    }
  }
  const std::string inner(static_cast<std::size_t>((depth + 1) * kIndent), ' ');
  out += v.is_array() ? "[\n" : "{\n";
  bool first = true;
  for (auto it = v.begin(); it != v.end(); ++it) {
    if (!first) out += ",\n";
    first = false;
    out += inner;
    std::size_t memberLead = inner.size();
    if (v.is_object()) {
      const std::string key = Key(it.key()) + ": ";
      out += key;
      memberLead += key.size();
    }
    Write(*it, depth + 1, memberLead, out);
  }
  out += '\n';
  out += std::string(static_cast<std::size_t>(depth * kIndent), ' ');
  out += v.is_array() ? ']' : '}';
}

}  // namespace

std::string LayOut(const nlohmann::ordered_json& doc) {
  std::string out;
  Write(doc, 0, 0, out);
  out += '\n';
  return out;
}

bool Parse(const std::string& text, nlohmann::ordered_json& doc, std::string& error) {
  try {
    // A failed parse throws before the assignment, so `doc` keeps its old value.
    doc = nlohmann::ordered_json::parse(text);
    return true;
  } catch (const nlohmann::json::parse_error& e) {
    // The library's own prefix ("[json.exception.parse_error.101] parse error at ") says nothing to a reader.
    error = e.what();
    if (const std::size_t at = error.find("parse error at "); at != std::string::npos) {
      error.erase(0, at + std::string("parse error at ").size());
    }
    return false;
  }
}

}  // namespace jsonfmt
