/*
 * Builds the message and leaves out empty parts: file "a.json", no object, field "hp" and reason
 * "bad" give "content error in a.json, field 'hp': bad".
 */
#include "engine/content/content_error.h"

namespace eng {

std::string FormatContentError(const std::string& file, const std::string& object, const std::string& field,
                               const std::string& what) {
  std::string s = "content error in " + (file.empty() ? std::string("<no file>") : file);
  if (!object.empty()) s += ", object '" + object + "'";
  if (!field.empty()) s += ", field '" + field + "'";
  s += ": " + what;
  return s;
}

// The base class is initialised first, so the message is formatted before the strings are moved
// from.
ContentError::ContentError(std::string file, std::string object, std::string field, const std::string& what)
    : std::runtime_error(FormatContentError(file, object, field, what)),
      file_(std::move(file)),
      object_(std::move(object)),
      field_(std::move(field)),
      reason_(what) {}

}  // namespace eng
