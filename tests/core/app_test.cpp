/*
 * Starts the built game through the shell and checks its exit status, log, state dump and handling
 * of bad content or a damaged store; a last test calls the option parser directly. Statuses carry
 * the meaning: 0 for a good run, 1 for content or a scene that is refused, 2 for bad options.
 * Tests that need files build them in a temporary folder, which also holds the game's data.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/app/app_options.h"
#include "support/temp_dir.h"

namespace {

// Drops both output streams and keeps the exit status alone; a run that did not exit normally
// gives -1, which matches none of the expected values.
int RunGame(const std::string& args) {
  int status = std::system((std::string(RIDGERUN_EXE) + " " + args + " >/dev/null 2>&1").c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(AppTest, HeadlessRunReachesTheMainMenuAndDumpsTheGameManager) {
  testing_support::TempDir dir;
  std::string log = dir.File("log.txt");
  std::string cmd = std::string(RIDGERUN_EXE) + " --headless --frames 120 --data-dir " + dir.File("data") +
                    " --dump-state " + dir.File("s.json") + " 2>" + log;
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  EXPECT_NE(dir.Read("log.txt").find("scene: MainMenu"), std::string::npos);
  auto state = nlohmann::json::parse(dir.Read("s.json"));
  EXPECT_EQ(state["scene"], "MainMenu");
  EXPECT_EQ(state["frame"], 120);
  // Points into state, so state must stay alive and unchanged while gm is used. Null after the
  // loops means the dump had no GameManager.
  const nlohmann::json* gm = nullptr;
  for (const auto& o : state["objects"]) {
    for (const auto& c : o["components"]) {
      if (c["type"] == "GameManager") gm = &c["fields"];
    }
  }
  ASSERT_NE(gm, nullptr);
  // The data folder is new, so these are the values of a game without any saved progress.
  EXPECT_EQ((*gm)["current_level"], 0);
  EXPECT_EQ((*gm)["max_level"], 0);
  EXPECT_EQ((*gm)["_DiffController"]["currDiffLevel"], "normal");
}

TEST(AppTest, BadOptionsGiveUsageAndStatusTwo) {
  // One kind of mistake per line: a misspelled option, a value that is no number, an unknown
  // language, a missing value and an unknown renderer.
  EXPECT_EQ(RunGame("--frmaes 3"), 2);
  EXPECT_EQ(RunGame("--frames many"), 2);
  EXPECT_EQ(RunGame("--lang de"), 2);
  EXPECT_EQ(RunGame("--scene"), 2);
  EXPECT_EQ(RunGame("--renderer opengl"), 2);
}

TEST(AppTest, AnUnknownSceneOrBrokenContentExitsNonZero) {
  testing_support::TempDir dir;
  EXPECT_EQ(RunGame("--headless --frames 1 --data-dir " + dir.File("d") + " --scene NoSuchScene"), 1);
  dir.Write("content/project.json", "{}");
  // The scene is valid JSON and is refused for its component type, which does not exist.
  dir.Write("content/scenes/Start.json", R"({"objects": [{"name": "x", "components": [{"type": "Nope"}]}]})");
  EXPECT_EQ(RunGame("--headless --frames 1 --data-dir " + dir.File("d") + " --content " + dir.File("content")), 1);
}

// The shipped start scene without its English table: refused at start-up in one message, not the
// log's line and then the same again as the program's last word.
TEST(AppTest, RefusedContentIsToldOnce) {
  testing_support::TempDir dir;
  // Works on a copy, since the scene is rewritten below and the source content must stay as it is.
  std::filesystem::copy(RIDGERUN_SOURCE_CONTENT, dir.File("content"), std::filesystem::copy_options::recursive);
  auto start = nlohmann::json::parse(dir.Read("content/scenes/Start.json"));
  bool removed = false;
  for (auto& o : start["objects"]) {
    for (auto& c : o["components"]) {
      // erase returns how many keys it removed. If the field is ever renamed, the test stops at
      // the assertion below instead of running with intact content.
      if (c["type"] == "GameManager") removed = c.erase("_engSettings") == 1;
    }
  }
  ASSERT_TRUE(removed);
  dir.Write("content/scenes/Start.json", start.dump(1));
  const std::string cmd = std::string(RIDGERUN_EXE) + " --headless --frames 5 --lang en --data-dir " + dir.File("d") +
                          " --content " + dir.File("content") + " 2>" + dir.File("err.txt");
  int status = std::system(cmd.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
  const std::string err = dir.Read("err.txt");
  const std::string named = "scenes/Start.json, object 'GameManager', field '_engSettings'";
  const auto first = err.find(named);
  ASSERT_NE(first, std::string::npos) << err;
  // Searching again from one past the first match finds any repeat, so npos here means the message
  // came exactly once.
  EXPECT_EQ(err.find(named, first + 1), std::string::npos) << err;
}

TEST(AppTest, ADamagedStoreStartsTheGameFromScratch) {
  testing_support::TempDir dir;
  dir.Write("d/store.json", "{not json");
  // Unlike broken content, a store that cannot be parsed does not stop the game.
  EXPECT_EQ(RunGame("--headless --frames 5 --data-dir " + dir.File("d")), 0);
  EXPECT_EQ(dir.Read("d/store.json"), "") << "the damaged file is moved aside, not rewritten";
}

TEST(AppOptionsTest, ParsesEveryOption) {
  std::string error;
  auto o = eng::ParseAppOptions({"--headless", "--frames", "600", "--scene", "test_level", "--seed", "7", "--lang",
                                 "ru", "--data-dir", "D", "--dump-state", "s.json", "--input", "in.txt", "--touch",
                                 "--renderer", "software", "--watch"},
                                error);
  // An empty result means the options were refused and error says why; stopping here keeps the
  // lines below from dereferencing it.
  ASSERT_TRUE(o) << error;
  EXPECT_TRUE(o->headless);
  EXPECT_EQ(*o->frames, 600u);
  EXPECT_EQ(o->scene, "test_level");
  EXPECT_EQ(o->seed, 7u);
  EXPECT_EQ(o->lang, "ru");
  EXPECT_EQ(o->dataDir, "D");
  EXPECT_EQ(o->dumpState, "s.json");
  EXPECT_EQ(o->inputScript, "in.txt");
  EXPECT_TRUE(o->touch);
  EXPECT_EQ(o->renderer, "software");
  EXPECT_TRUE(o->watch);
}

}  // namespace
