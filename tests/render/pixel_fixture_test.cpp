#include <gtest/gtest.h>

#include <SDL_image.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "support/temp_dir.h"
#include "support/argb_picture.h"

namespace {

struct ShotRun {
  std::string name, options;
};

std::vector<ShotRun> ReadRuns(const std::string& path) {
  std::vector<ShotRun> runs;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    ShotRun run;
    fields >> run.name;
    std::getline(fields, run.options);
    runs.push_back(run);
  }
  return runs;
}

// The shipped menu and a level frame, drawn by the real program, match the kept screenshots to
// the pixel: drawing may get cheaper, but never different. When art changes on purpose,
// tools/update-pixel-fixtures rewrites them.
TEST(PixelFixtures, ShippedScenesDrawExactlyTheKeptScreenshots) {
  std::vector<ShotRun> runs = ReadRuns("tests/render/pixels/runs.txt");
  ASSERT_GE(runs.size(), 2u);
  testing_support::TempDir dir;
  for (const ShotRun& run : runs) {
    std::string shot = dir.File(run.name + ".png");
    std::string cmd = std::string(RIDGERUN_EXE) + " --headless --lang en --data-dir " + dir.File(run.name) + " " +
                      run.options + " --screenshot " + shot + " >/dev/null 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    SDL_Surface* want = testing_support::LoadArgb("tests/render/pixels/" + run.name + ".png");
    SDL_Surface* got = testing_support::LoadArgb(shot);
    ASSERT_NE(want, nullptr) << run.name;
    ASSERT_NE(got, nullptr) << run.name;
    ASSERT_EQ(got->w, want->w);
    ASSERT_EQ(got->h, want->h);
    int differing = 0, firstX = -1, firstY = -1;
    for (int y = 0; y < want->h; ++y)
      for (int x = 0; x < want->w; ++x) {
        auto at = [x, y](SDL_Surface* s) { return static_cast<const std::uint32_t*>(s->pixels)[y * (s->pitch / 4) + x]; };
        if (at(got) == at(want)) continue;
        if (differing++ == 0) firstX = x, firstY = y;
      }
    if (differing != 0) {
      // Keep the new frame where it can be looked at.
      std::string keep = testing::TempDir() + run.name + ".actual.png";
      IMG_SavePNG(got, keep.c_str());
      ADD_FAILURE() << run.name << ": " << differing << " pixels differ, the first at " << firstX << "," << firstY
                    << "; this run's frame is " << keep
                    << " (a change on purpose, new art among them: tools/update-pixel-fixtures, then look at the PNGs)";
    }
    SDL_FreeSurface(want);
    SDL_FreeSurface(got);
  }
}

// Skipping the pixels of a headless run changes nothing the game sees: the state dumps of the same
// runs with and without a screenshot are the same to the byte.
TEST(PixelFixtures, RunsWithoutPixelsLeaveTheSameState) {
  testing_support::TempDir dir;
  for (const ShotRun& run : ReadRuns("tests/render/pixels/runs.txt")) {
    std::string dumps[2];
    for (int pixels = 0; pixels < 2; ++pixels) {
      std::string tag = run.name + std::to_string(pixels);
      std::string cmd = std::string(RIDGERUN_EXE) + " --headless --lang en --data-dir " + dir.File(tag) + " " +
                        run.options + " --dump-state " + dir.File(tag + ".json") +
                        (pixels ? " --screenshot " + dir.File(tag + ".png") : std::string()) + " >/dev/null 2>&1";
      ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
      dumps[pixels] = dir.Read(tag + ".json");
    }
    EXPECT_GT(dumps[0].size(), 1000u) << run.name;
    EXPECT_EQ(dumps[0], dumps[1]) << run.name;
  }
}

}  // namespace
