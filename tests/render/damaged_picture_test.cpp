#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "support/linked_content.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// A copy of the shipped content (links to its files) whose menu sky has a sound PNG header but a
// damaged body: its size reads, its pixels do not.
void MakeContentWithDamagedSky(const fs::path& content) {
  testing_support::LinkShippedContent(content);
  const fs::path sky = content / "art/bg_sky.png";
  std::ifstream in(fs::path(RIDGERUN_SOURCE_CONTENT) / "art/bg_sky.png", std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_GT(bytes.size(), 1000u);
  // Past the signature and the header chunk (33 bytes): the image data.
  for (std::size_t i = 200; i < bytes.size() - 100; i += 7) bytes[i] = static_cast<char>(bytes[i] ^ 0x5A);
  fs::remove(sky);
  std::ofstream(sky, std::ios::binary) << bytes;
}

struct GameRun {
  int status;
  std::string err;
};

GameRun RunGame(testing_support::TempDir& dir, const std::string& args) {
  const std::string cmd = std::string(RIDGERUN_EXE) + " --headless --frames 3 --lang en --content " +
                          dir.File("content") + " --data-dir " + dir.File("data") + " " + args + " 2>" +
                          dir.File("err.txt") + " >/dev/null";
  int status = std::system(cmd.c_str());
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, dir.Read("err.txt")};
}

// Drawing the menu, the damaged picture refuses the scene at load, naming the file; a run
// without pixels decodes no picture, so it only knows the header, which is sound.
TEST(DamagedPicture, RefusesTheSceneWhenDrawnAndPassesUnnoticedWithoutPixels) {
  testing_support::TempDir dir;
  ASSERT_NO_FATAL_FAILURE(MakeContentWithDamagedSky(dir.File("content")));

  GameRun drawn = RunGame(dir, "--scene MainMenu --screenshot " + dir.File("menu.png"));
  EXPECT_EQ(drawn.status, 1) << drawn.err;
  EXPECT_NE(drawn.err.find("art/bg_sky.png"), std::string::npos) << drawn.err;
  EXPECT_NE(drawn.err.find("scene 'MainMenu' refused"), std::string::npos) << drawn.err;
  EXPECT_FALSE(std::filesystem::exists(dir.File("menu.png")));

  GameRun headless = RunGame(dir, "--scene MainMenu");
  EXPECT_EQ(headless.status, 0) << headless.err;
}

}  // namespace
