/*
 * Turns paths written in content into clean paths below the root, and reads text and JSON from
 * there. Only TryNormalize, and Normalize through it, checks a path; the reading methods append
 * what they get to the root as it stands, so they expect a normalized path. Failures to read or
 * parse come out as ContentError naming the file.
 */
#include "engine/content/content_files.h"

#include <vector>

#include "engine/content/content_error.h"
#include "engine/platform/files.h"

namespace eng {

std::string DirectoryOf(std::string_view path) {
  auto slash = path.rfind('/');
  return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash));
}

// Sets `out` only on success and `why` only on failure.
bool ContentFiles::TryNormalize(std::string_view path, std::string_view relativeTo, std::string& out,
                                std::string& why) {
  const std::string quoted = "path '" + std::string(path) + "'";
  if (path.empty()) {
    why = "empty file path";
    return false;
  }
  // The split below knows only '/', so a backslash would hide a ".." inside one part; a colon
  // would let a drive letter through.
  if (path.front() == '/' || path.find(':') != std::string_view::npos || path.find('\\') != std::string_view::npos) {
    why = quoted + " must be relative to the content folder";
    return false;
  }
  std::string joined = relativeTo.empty() ? std::string(path) : DirectoryOf(relativeTo) + "/" + std::string(path);
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (;;) {
    auto slash = joined.find('/', start);
    std::string part = joined.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    // "../img/./a.png" written in "levels/x.tmj" is joined to "levels/../img/./a.png": ".."
    // removes "levels", "." is dropped, and "img/a.png" remains. A ".." with nothing left to
    // remove is refused at once, even if later parts would lead back in.
    if (part == "..") {
      if (parts.empty()) {
        why = quoted + " leaves the content folder";
        return false;
      }
      parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  // Reached by paths such as "." or "levels/..", which cancel out completely.
  if (parts.empty()) {
    why = quoted + " names no file";
    return false;
  }
  out.clear();
  for (const auto& p : parts) {
    if (!out.empty()) out += '/';
    out += p;
  }
  return true;
}

std::string ContentFiles::Normalize(std::string_view path, std::string_view relativeTo) const {
  std::string out;
  std::string why;
  if (!TryNormalize(path, relativeTo, out, why)) {
    throw ContentError(relativeTo.empty() ? std::string(path) : std::string(relativeTo), "", "", why);
  }
  return out;
}

std::string ContentFiles::FullPath(std::string_view path) const { return root_ + "/" + std::string(path); }

bool ContentFiles::Exists(std::string_view path) const { return platform::FileExists(FullPath(path)); }

std::string ContentFiles::ReadText(std::string_view path) const {
  std::string text;
  std::string error;
  if (!platform::ReadWholeFile(FullPath(path), text, error)) {
    throw ContentError(std::string(path), "", "", error);
  }
  return text;
}

nlohmann::json ContentFiles::ReadJson(std::string_view path) const {
  std::string text = ReadText(path);
  try {
    return nlohmann::json::parse(text);
  } catch (const nlohmann::json::exception& e) {
    // Syntax, and numbers past a double's range (1e400), which the reader reports apart.
    throw ContentError(std::string(path), "", "", std::string("not valid JSON: ") + e.what());
  }
}

}  // namespace eng
