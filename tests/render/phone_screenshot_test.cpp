// A headless --phone run shows what its 20:9 window shows: a 1600x720 frame with the game's view
// in the middle, pixel for pixel the view a --touch run draws, and plain bars either side.
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <memory>
#include <string>

#include "support/run_game.h"
#include "support/temp_dir.h"

namespace {

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

Surface Shot(const testing_support::TempDir& dir, const std::string& scene, const std::string& mode) {
  std::string png = dir.File(scene + mode + ".png");
  EXPECT_EQ(testing_support::RunGame({"--headless", "--lang", "en", "--frames", "60", "--scene", scene, "--data-dir",
                                      dir.File(scene + mode), mode, "--screenshot", png}),
            0);
  SDL_Surface* loaded = IMG_Load(png.c_str());
  SDL_Surface* argb = loaded != nullptr ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
  if (loaded != nullptr) SDL_FreeSurface(loaded);
  return Surface(argb, SDL_FreeSurface);
}

std::uint32_t At(const SDL_Surface& s, int x, int y) {
  return static_cast<const std::uint32_t*>(s.pixels)[y * (s.pitch / 4) + x];
}

class PhoneScreenshotTest : public testing::TestWithParam<const char*> {};

TEST_P(PhoneScreenshotTest, IsTheWindowsFrameWithTheViewBetweenBars) {
  testing_support::TempDir dir;
  Surface phone = Shot(dir, GetParam(), "--phone");
  Surface touch = Shot(dir, GetParam(), "--touch");
  ASSERT_TRUE(phone && touch);
  ASSERT_EQ(phone->w, 1600);
  ASSERT_EQ(phone->h, 720);
  ASSERT_EQ(touch->w, 1280);
  constexpr int kBar = 160;
  // The bars are the frame's clear colour, nothing drawn on them.
  for (int y = 0; y < 720; y += 7)
    for (int x : {0, kBar / 2, kBar - 1, 1600 - kBar, 1599}) ASSERT_EQ(At(*phone, x, y), At(*phone, 0, 0)) << x << "," << y;
  // Between the HUD and the touch controls (which keep clear of a phone's safe area), the view.
  int differing = 0;
  for (int y = 120; y < 460; ++y)
    for (int x = 0; x < 1280; ++x) differing += At(*phone, kBar + x, y) != At(*touch, x, y);
  EXPECT_EQ(differing, 0);
}

INSTANTIATE_TEST_SUITE_P(ShippedScenes, PhoneScreenshotTest, testing::Values("MainMenu", "level_01"));

}  // namespace
