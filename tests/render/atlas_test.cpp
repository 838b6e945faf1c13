#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <iterator>
#include <string>

#include "engine/content/content_error.h"
#include "engine/content/content_files.h"
#include "engine/render/atlas_library.h"
#include "support/temp_dir.h"

namespace {

// Frame rectangles are outside input: each must lie inside its 8x4 image, however large the
// numbers are, and a refusal names the sheet and the frame.
TEST(AtlasLibrary, FramesOutsideTheImageAreRefusedEvenWhenTheirNumbersWouldWrap) {
  testing_support::TempDir dir;
  SDL_Surface* image = SDL_CreateRGBSurfaceWithFormat(0, 8, 4, 32, SDL_PIXELFORMAT_ARGB8888);
  ASSERT_NE(image, nullptr);
  ASSERT_EQ(IMG_SavePNG(image, dir.File("sheet.png").c_str()), 0) << IMG_GetError();
  SDL_FreeSurface(image);
  eng::ContentFiles files(dir.path());
  eng::AtlasLibrary library(files);

  struct Case {
    const char* frame;
    bool inside;
  } cases[] = {
      {R"({"x": 0, "y": 0, "w": 8, "h": 4})", true},
      {R"({"x": 5, "y": 3, "w": 3, "h": 1})", true},
      {R"({"x": 5, "y": 0, "w": 4, "h": 4})", false},
      {R"({"x": 0, "y": 1, "w": 8, "h": 4})", false},
      {R"({"x": 0, "y": 0, "w": 0, "h": 4})", false},
      {R"({"x": 2147483000, "y": 0, "w": 1000, "h": 4})", false},  // x + w wraps in 32 bits
      {R"({"x": 0, "y": 2147483647, "w": 8, "h": 1})", false},
      {R"({"x": 4294967296, "y": 0, "w": 8, "h": 4})", false},  // 0 when cut to 32 bits
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const std::string sheet = "sheet" + std::to_string(i) + ".json";  // loads are kept by path
    dir.Write(sheet, std::string(R"({"image": "sheet.png", "frames": {"f": )") + cases[i].frame + "}}");
    if (cases[i].inside) {
      EXPECT_EQ(library.Load(sheet).FrameIndex("f"), 0) << cases[i].frame;
      continue;
    }
    try {
      library.Load(sheet);
      ADD_FAILURE() << cases[i].frame << " was accepted";
    } catch (const eng::ContentError& e) {
      EXPECT_EQ(e.file(), sheet);
      EXPECT_EQ(e.field(), "frames.f");
      EXPECT_NE(std::string(e.what()).find("outside the 8x4 image"), std::string::npos) << e.what();
    }
  }
}

}  // namespace
