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

// An empty 8x4 picture as the sheet's "sheet.png".
void WriteSheetPicture(const testing_support::TempDir& dir) {
  SDL_Surface* image = SDL_CreateRGBSurfaceWithFormat(0, 8, 4, 32, SDL_PIXELFORMAT_ARGB8888);
  ASSERT_NE(image, nullptr);
  ASSERT_EQ(IMG_SavePNG(image, dir.File("sheet.png").c_str()), 0) << IMG_GetError();
  SDL_FreeSurface(image);
}

// Frame rectangles are outside input: each must lie inside its 8x4 image, however large the
// numbers are, and a refusal names the sheet and the frame.
TEST(AtlasLibrary, FramesOutsideTheImageAreRefusedEvenWhenTheirNumbersWouldWrap) {
  testing_support::TempDir dir;
  ASSERT_NO_FATAL_FAILURE(WriteSheetPicture(dir));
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

// A frame shown stretched, with others laid over it, is read as such; a size that is no size, an
// overlay that names no other plain frame of the sheet or reaches past the shown size is refused,
// naming the sheet, the frame and the field.
TEST(AtlasLibrary, StretchedFramesAndWhatLiesOverThemAreCheckedAgainstTheSheet) {
  testing_support::TempDir dir;
  ASSERT_NO_FATAL_FAILURE(WriteSheetPicture(dir));
  eng::ContentFiles files(dir.path());
  eng::AtlasLibrary library(files);
  const std::string sun = R"("sun": {"x": 4, "y": 0, "w": 4, "h": 4})";
  struct Case {
    std::string sky;
    const char* object;  // of the refusal; null: read
    const char* field;
  } cases[] = {
      {R"({"x": 0, "y": 0, "w": 2, "h": 4, "shown": [100, 40], "over": [{"frame": "sun", "x": 96, "y": 36}]})",
       nullptr, nullptr},
      {R"({"x": 0, "y": 0, "w": 2, "h": 4, "shown": [100]})", "frames.sky", "shown"},
      {R"({"x": 0, "y": 0, "w": 2, "h": 4, "shown": [0, 40]})", "frames.sky", "shown"},
      {R"({"x": 0, "y": 0, "w": 2, "h": 4, "shown": [100, 4.5]})", "frames.sky", "shown"},
      {R"({"x": 0, "y": 0, "w": 2, "h": 4, "over": {"frame": "sun"}})", "frames.sky", "over"},
      {R"({"x": 0, "y": 0, "w": 2, "h": 4, "shown": [100, 40], "over": [{"frame": "moon", "x": 0, "y": 0}]})",
       "frames.sky.over[0]", "frame"},
      {R"({"x": 0, "y": 0, "w": 2, "h": 4, "shown": [100, 40], "over": [{"frame": "sky", "x": 0, "y": 0}]})",
       "frames.sky.over[0]", "frame"},
      {R"({"x": 0, "y": 0, "w": 2, "h": 4, "shown": [100, 40], "over": [{"frame": "sun", "x": 97, "y": 0}]})",
       "frames.sky.over[0]", "x"},
      {R"({"x": 0, "y": 0, "w": 2, "h": 4, "shown": [100, 40], "over": [{"frame": "sun", "y": 0}]})",
       "frames.sky.over[0]", "x"},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const std::string sheet = "stretched" + std::to_string(i) + ".json";
    dir.Write(sheet, R"({"image": "sheet.png", "frames": {"sky": )" + cases[i].sky + ", " + sun + "}}");
    if (cases[i].object == nullptr) {
      const eng::TextureAtlas& atlas = library.Load(sheet);
      const eng::AtlasFrame& sky = atlas.frame(atlas.FrameIndex("sky"));
      EXPECT_TRUE(sky.stretched());
      EXPECT_EQ(sky.shownWidth(), 100);
      EXPECT_EQ(sky.shownHeight(), 40);
      ASSERT_EQ(sky.over.size(), 1u);
      EXPECT_EQ(sky.over[0].frame, atlas.FrameIndex("sun"));
      EXPECT_EQ(sky.over[0].x, 96);
      EXPECT_FALSE(atlas.frame(atlas.FrameIndex("sun")).stretched());
      continue;
    }
    try {
      library.Load(sheet);
      ADD_FAILURE() << cases[i].sky << " was accepted";
    } catch (const eng::ContentError& e) {
      EXPECT_EQ(e.file(), sheet);
      EXPECT_EQ(e.object(), cases[i].object) << cases[i].sky;
      EXPECT_EQ(e.field(), cases[i].field) << cases[i].sky;
    }
  }
}

}  // namespace

namespace {

// Textures are made as pictures finish decoding; a damaged one among them still leaves none
// made, and is the one the refusal names.
TEST(AtlasLibrary, ADamagedPictureAmongThoseMadeAtOnceLeavesNoTexture) {
  testing_support::TempDir dir;
  SDL_Surface* image = SDL_CreateRGBSurfaceWithFormat(0, 300, 300, 32, SDL_PIXELFORMAT_ARGB8888);
  ASSERT_NE(image, nullptr);
  SDL_FillRect(image, nullptr, 0xFF336699);
  for (const char* name : {"a.png", "b.png", "c.png"}) ASSERT_EQ(IMG_SavePNG(image, dir.File(name).c_str()), 0);
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
  ASSERT_NE(renderer, nullptr);
  std::string bytes = dir.Read("b.png");
  for (std::size_t i = 100; i < bytes.size() - 20; i += 5) bytes[i] = static_cast<char>(bytes[i] ^ 0x5A);
  dir.Write("b.png", bytes);  // the header is sound: its size reads
  eng::ContentFiles files(dir.path());
  eng::AtlasLibrary library(files);
  std::vector<eng::TextureAtlas*> sheets{&library.LoadImage("a.png"), &library.LoadImage("b.png"),
                                         &library.LoadImage("c.png")};
  try {
    library.MakeTextures(sheets, [&] { return renderer; });
    ADD_FAILURE() << "the damaged picture was taken";
  } catch (const eng::ContentError& e) {
    EXPECT_NE(std::string(e.what()).find("b.png"), std::string::npos) << e.what();
  }
  for (const eng::TextureAtlas* sheet : sheets) EXPECT_FALSE(sheet->hasTexture()) << sheet->path();

  // Sound again: all three are made.
  ASSERT_EQ(IMG_SavePNG(image, dir.File("b.png").c_str()), 0);
  library.MakeTextures(sheets, [&] { return renderer; });
  for (const eng::TextureAtlas* sheet : sheets) EXPECT_TRUE(sheet->hasTexture()) << sheet->path();
  for (eng::TextureAtlas* sheet : sheets) sheet->DropTexture();
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(target);
  SDL_FreeSurface(image);
}

}  // namespace
