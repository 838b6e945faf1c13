// The text of the Finish and mission screens keeps clear of the dimmed sun behind it, in both
// languages, on the 16:9 frame and on a 20:9 phone.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/argb_picture.h"
#include "support/linked_content.h"
#include "support/run_game.h"
#include "support/temp_dir.h"

namespace {

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// Runs the game without a window for 30 frames on one scene and loads the screenshot it leaves.
// `name` is both the data directory and the picture's file name, so it must differ between runs or
// they would share saved settings and overwrite each other's picture. A failed run is only
// recorded here; the caller has to check the surface before reading it.
Surface Shot(const testing_support::TempDir& dir, const std::string& content, const std::string& scene,
             const std::string& name, const std::vector<std::string>& extra) {
  const std::string png = dir.File(name + ".png");
  std::vector<std::string> args = {"--headless", "--frames",   "30",           "--scene",      scene, "--content",
                                   content,      "--data-dir", dir.File(name), "--screenshot", png};
  args.insert(args.end(), extra.begin(), extra.end());
  EXPECT_EQ(testing_support::RunGame(args), 0) << name;
  return Surface(testing_support::LoadArgb(png), SDL_FreeSurface);
}

std::uint32_t At(const SDL_Surface& s, int x, int y) {
  // The pitch is in bytes and a pixel takes four, so a quarter of it is the step from row to row,
  // padding included. The coordinates are not checked.
  return static_cast<const std::uint32_t*>(s.pixels)[y * (s.pitch / 4) + x];
}
// The weights add up to 1000, so the result stays within 0 to 255: white gives 255, pure green
// 149.
int Luma(std::uint32_t p) { return (299 * ((p >> 16) & 255) + 587 * ((p >> 8) & 255) + 114 * (p & 255)) / 1000; }

// Starts inside out, so the first Add sets all four edges at once. The edges are inclusive: a
// single point at 5,7 gives left and right 5, top and bottom 7.
struct Box {
  int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1;
  void Add(int x, int y) {
    left = std::min(left, x), top = std::min(top, y), right = std::max(right, x), bottom = std::max(bottom, y);
  }
  bool empty() const { return right < 0; }
};

// The shipped content with the scene's text taken out of its canvas, so what the text covers can
// be seen.
void WriteTextless(const std::filesystem::path& content, const std::string& scene, const std::string& canvas,
                   const std::string& text) {
  const std::string file = "scenes/" + scene + ".json";
  testing_support::LinkShippedContent(content, file);
  auto json = nlohmann::json::parse(std::ifstream(std::string(RIDGERUN_SOURCE_CONTENT) + "/" + file));
  for (auto& root : json["objects"]) {
    if (root["name"] != canvas) continue;
    auto& children = root["children"];
    const auto size = children.size();
    children.erase(std::remove_if(children.begin(), children.end(), [&](const auto& c) { return c["name"] == text; }),
                   children.end());
    // Exactly one child must go. None would leave the text in the picture, and two would take out
    // more than the text.
    EXPECT_EQ(children.size() + 1, size) << scene << " has no " << canvas << "/" << text;
  }
  std::ofstream(content / file) << json.dump(1);
}

TEST(SunlitScreens, TheirTextKeepsClearOfTheSun) {
  const struct {
    const char* scene;
    const char* canvas;
    const char* text;
  } screens[] = {{"Finish", "FinishCanvas", "Text"}, {"mission", "MissionCanvas", "Title"}};
  const struct {
    const char* name;
    std::vector<std::string> args;
  } views[] = {{"en", {"--lang", "en"}},
               {"ru", {"--lang", "ru"}},
               {"phone_en", {"--lang", "en", "--phone"}},
               {"phone_ru", {"--lang", "ru", "--phone"}}};
  testing_support::TempDir dir;
  for (const auto& screen : screens) {
    const std::string textless = dir.File(std::string("textless_") + screen.scene);
    WriteTextless(textless, screen.scene, screen.canvas, screen.text);
    for (const auto& c : views) {
      SCOPED_TRACE(std::string(screen.scene) + " " + c.name);
      const std::string name = std::string(screen.scene) + "_" + c.name;
      Surface with = Shot(dir, RIDGERUN_SOURCE_CONTENT, screen.scene, "with_" + name, c.args);
      Surface without = Shot(dir, textless, screen.scene, "without_" + name, c.args);
      ASSERT_TRUE(with && without);
      ASSERT_EQ(with->w, without->w);
      // The text is what differs; the sun is what stands out from its row of sky above the hills.
      Box text, sun;
      // On a frame 720 rows high this is 432, so bright spots in the lower part are not taken for
      // the sun.
      const int skyRows = without->h * 3 / 5;
      for (int y = 0; y < without->h; ++y) {
        std::vector<int> row;
        for (int x = 0; x < without->w; ++x) row.push_back(Luma(At(*without, x, y)));
        // nth_element reorders what it works on, so it gets a copy; `row` must stay in x order for
        // the loop below.
        std::vector<int> sorted = row;
        std::nth_element(sorted.begin(), sorted.begin() + sorted.size() / 2, sorted.end());
        const int median = sorted[sorted.size() / 2];
        for (int x = 0; x < without->w; ++x) {
          if (At(*with, x, y) != At(*without, x, y)) text.Add(x, y);
          // Each row is measured against its own median, which follows a sky that changes from top
          // to bottom and is not moved by a sun covering less than half the row. With a median of
          // 60, a pixel counts from 91 up.
          if (y < skyRows && row[x] > median + 30) sun.Add(x, y);
        }
      }
      ASSERT_FALSE(text.empty()) << "no text drawn";
      ASSERT_FALSE(sun.empty()) << "no sun found";
      EXPECT_GT(sun.bottom - sun.top, 40) << "the sun is a disc, not a speck";
      // One clear side is enough. For a sun in rows 100 to 180, text starting at row 181 is apart
      // whatever its columns, while at row 180 it has to be clear to the left or right.
      const bool apart =
          text.top > sun.bottom || text.bottom < sun.top || text.left > sun.right || text.right < sun.left;
      EXPECT_TRUE(apart) << "text " << text.left << "," << text.top << ".." << text.right << "," << text.bottom
                         << " over the sun " << sun.left << "," << sun.top << ".." << sun.right << "," << sun.bottom;
    }
  }
}

}  // namespace
