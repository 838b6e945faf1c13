// A headless --phone run draws what a 20:9 phone shows: a 1600x720 view to its very edges, no
// bars, with the touch controls at the real left and right edges (inside the simulated safe area).
#include <gtest/gtest.h>


#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "support/argb_picture.h"
#include "support/run_game.h"
#include "support/temp_dir.h"

namespace {

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// `store`: the store the run starts with (empty: none).
Surface Shot(const testing_support::TempDir& dir, const std::string& scene, const std::string& name,
             const std::string& store) {
  const std::string data = dir.File(scene + name);
  if (!store.empty()) dir.Write(scene + name + "/store.json", store);
  std::string png = dir.File(scene + name + ".png");
  EXPECT_EQ(testing_support::RunGame({"--headless", "--lang", "en", "--frames", "60", "--scene", scene, "--data-dir",
                                      data, "--phone", "--screenshot", png}),
            0);
  return Surface(testing_support::LoadArgb(png), SDL_FreeSurface);
}

std::uint32_t At(const SDL_Surface& s, int x, int y) {
  return static_cast<const std::uint32_t*>(s.pixels)[y * (s.pitch / 4) + x];
}

// How many colours one column of the frame holds: a bar has one.
std::size_t ColoursInColumn(const SDL_Surface& s, int x) {
  std::set<std::uint32_t> seen;
  for (int y = 0; y < s.h; ++y) seen.insert(At(s, x, y));
  return seen.size();
}

class PhoneScreenshotTest : public testing::TestWithParam<const char*> {};

TEST_P(PhoneScreenshotTest, IsA20By9ViewToTheEdges) {
  testing_support::TempDir dir;
  Surface phone = Shot(dir, GetParam(), "", "");
  ASSERT_TRUE(phone);
  ASSERT_EQ(phone->w, 1600);
  ASSERT_EQ(phone->h, 720);
  for (int x : {0, 80, 159, 1440, 1520, 1599}) EXPECT_GT(ColoursInColumn(*phone, x), 1u) << "a bar at column " << x;
}

INSTANTIATE_TEST_SUITE_P(ShippedScenes, PhoneScreenshotTest, testing::Values("MainMenu", "level_01"));

// The menu's sky and hills keep their aspect on 20:9 (they cover the wider view, cut at the top
// and bottom): the sun's disc is as wide as it is high.
TEST(PhoneScreenshot, TheMenusSunIsRound) {
  testing_support::TempDir dir;
  Surface menu = Shot(dir, "MainMenu", "", "");
  ASSERT_TRUE(menu);
  constexpr std::uint32_t kSunDisc = 0xFFFFF4D2;
  int left = menu->w, right = -1, top = menu->h, bottom = -1;
  for (int y = 0; y < menu->h; ++y)
    for (int x = 0; x < menu->w; ++x)
      if (At(*menu, x, y) == kSunDisc) {
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
  ASSERT_GE(right, 0) << "no sun in the menu";
  const int w = right - left + 1, h = bottom - top + 1;
  EXPECT_GT(h, 80) << "the disc is 90 px high at the view's height";
  EXPECT_NEAR(w, h, 2) << "the sun is an ellipse, " << w << " x " << h;
}

// What the on-screen controls draw is what differs from the same frame with them hidden: it
// reaches from the left edge's safe area to the right edge's.
TEST(PhoneScreenshot, TheTouchControlsSitAtTheRealEdges) {
  testing_support::TempDir dir;
  Surface shown = Shot(dir, "level_01", "shown", "");
  Surface hidden = Shot(dir, "level_01", "hidden", "{\"touch_hidden\": 1}\n");
  ASSERT_TRUE(shown && hidden);
  ASSERT_EQ(shown->w, hidden->w);
  int left = shown->w, right = -1;
  for (int y = 480; y < 720; ++y)
    for (int x = 0; x < shown->w; ++x)
      if (At(*shown, x, y) != At(*hidden, x, y)) {
        left = std::min(left, x);
        right = std::max(right, x);
      }
  ASSERT_GE(right, 0) << "the controls drew nothing";
  // The safe area keeps 64 px clear on the left and 32 on the right; each control's box sits 10 px
  // in from it and its picture some 25 px further (a 1280 view between bars would end by 1440).
  EXPECT_GE(left, 64);
  EXPECT_LT(left, 64 + 50);
  EXPECT_LE(right, 1600 - 32);
  EXPECT_GT(right, 1600 - 32 - 50);
}

}  // namespace
