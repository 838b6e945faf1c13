#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/ui/font_library.h"

namespace ui_test {
namespace {

// Two engines may be alive at once (tests, tools): one library's end must not shut SDL_ttf down
// under the other one.
TEST(FontLibraryTest, OneLibraryEndingLeavesTheOtherWorking) {
  eng::Logger log;
  std::vector<std::string> errors;
  log.SetSink([&](eng::LogLevel level, std::string_view line) {
    if (level == eng::LogLevel::Error) errors.emplace_back(line);
  });
  const std::string path = eng::FindUiFont("");
  eng::FontLibrary first(path, log);
  ASSERT_NE(first.Get(20), nullptr);
  {
    eng::FontLibrary second(path, log);
    ASSERT_NE(second.Get(20), nullptr);
  }
  EXPECT_NE(first.Get(24), nullptr);
  EXPECT_TRUE(errors.empty()) << errors.front();
}

// The shipped project names the font the build placed beside the content; a named file that is
// not there falls back to the one the build found, never to an empty path.
TEST(FontLibraryTest, TheContentFontIsUsedWhenThereAndTheBuildsOtherwise) {
  const std::string shipped = std::string(RIDGERUN_SOURCE_CONTENT) + "/fonts/DejaVuSans.ttf";
  EXPECT_EQ(eng::FindUiFont(shipped), shipped);
  const std::string fallback = eng::FindUiFont("");
  EXPECT_FALSE(fallback.empty());
  EXPECT_NE(fallback, shipped);
  EXPECT_EQ(eng::FindUiFont(std::string(RIDGERUN_SOURCE_CONTENT) + "/fonts/NoSuchFont.ttf"), fallback);
}

}  // namespace
}  // namespace ui_test
