// A level list naming a scene the content lacks is refused as the game starts, naming the list's
// file and entry, instead of when the level before it is won.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/linked_content.h"
#include "support/run_game.h"
#include "support/temp_dir.h"

namespace {

TEST(LevelListTest, ALevelTheContentLacksIsRefusedAtStartNamingTheListAndEntry) {
  testing_support::TempDir dir;
  const std::filesystem::path content = dir.File("content");
  testing_support::LinkShippedContent(content, "scenes/Start.json");
  std::ifstream shipped(std::string(RIDGERUN_SOURCE_CONTENT) + "/scenes/Start.json");
  std::string start(std::istreambuf_iterator<char>(shipped), {});
  const std::string last = "\"level_10\"";
  const std::size_t at = start.find(last);
  ASSERT_NE(at, std::string::npos) << "the shipped list no longer ends at level_10";
  start.insert(at + last.size(), ", \"level_11\"");
  dir.Write("content/scenes/Start.json", start);
  EXPECT_EQ(testing_support::RunGame({"--headless", "--content", content.string(), "--data-dir", dir.File("data"),
                                      "--frames", "5"},
                                     dir.File("log.txt")),
            1);
  EXPECT_NE(dir.Read("log.txt").find("content error in scenes/Start.json, object 'GameManager', field "
                                     "'_scenes[10]': unknown scene 'level_11' (no scenes/level_11.json or "
                                     "levels/level_11.tmj)"),
            std::string::npos)
      << dir.Read("log.txt");
}

}  // namespace
