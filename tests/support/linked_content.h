#pragma once
#include <filesystem>
#include <string>

namespace testing_support {

// A content folder at `root` holding links to every shipped file but `except`, which the test
// writes itself: a fault in one file, on everything else exactly as shipped.
inline void LinkShippedContent(const std::filesystem::path& root, const std::string& except = {}) {
  namespace fs = std::filesystem;
  const fs::path shipped = RIDGERUN_SOURCE_CONTENT;
  for (const auto& entry : fs::recursive_directory_iterator(shipped)) {
    if (!entry.is_regular_file()) continue;
    const fs::path rel = fs::relative(entry.path(), shipped);
    fs::create_directories((root / rel).parent_path());
    if (rel.generic_string() != except) fs::create_symlink(fs::absolute(entry.path()), root / rel);
  }
}

}  // namespace testing_support
