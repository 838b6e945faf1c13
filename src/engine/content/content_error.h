#pragma once
#include <stdexcept>
#include <string>

namespace eng {

// Bad content: what a user (or a level author) can cause. The message names the file, the object
// and the field, so it can be shown as it stands.
class ContentError : public std::runtime_error {
 public:
  ContentError(std::string file, std::string object, std::string field, const std::string& what);

  const std::string& file() const { return file_; }
  const std::string& object() const { return object_; }
  const std::string& field() const { return field_; }
  // What is wrong, without the place.
  const std::string& reason() const { return reason_; }

 private:
  std::string file_;
  std::string object_;
  std::string field_;
  std::string reason_;
};

std::string FormatContentError(const std::string& file, const std::string& object, const std::string& field,
                               const std::string& what);

}  // namespace eng
