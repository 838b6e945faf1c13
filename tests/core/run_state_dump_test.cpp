// The dump of a shipped level's run shows what moves: the hero's body, its state machine, its dust
// and the game's time scale, and two runs of the same script give the same bytes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "support/temp_dir.h"

namespace {

using nlohmann::json;

const std::string kScript =
    (std::filesystem::path(RIDGERUN_SOURCE_CONTENT).parent_path() / "tests/baseline/test_level.txt").string();

// The run-time state of the first component of `type` on the object at `path`.
const json& StateOf(const json& dump, const std::string& path, const std::string& type) {
  for (const auto& o : dump["objects"]) {
    if (o["path"] != path) continue;
    for (const auto& c : o["components"]) {
      if (c["type"] == type && c.contains("state")) return c["state"];
    }
  }
  static const json none;
  ADD_FAILURE() << "no " << type << " state on " << path;
  return none;
}

class RunStateDumpTest : public ::testing::Test {
 protected:
  // test_level by the kept keyboard script (run right from frame 30, jump at 70, pause at 200), or
  // the game from its start (the main menu after its loading).
  std::string Run(int frames, const std::string& name, const std::string& start = " --scene test_level --input " + kScript) {
    const std::string cmd = std::string(RIDGERUN_EXE) + " --headless --seed 1 --lang en" + start + " --frames " +
                            std::to_string(frames) + " --data-dir " + dir.File("data-" + name) +
                            " --dump-state " + dir.File(name) + " 2>" + dir.File(name + ".log");
    EXPECT_EQ(std::system(cmd.c_str()), 0) << dir.Read(name + ".log");
    return dir.Read(name);
  }
  testing_support::TempDir dir;
};

TEST_F(RunStateDumpTest, AShippedLevelsRunShowsTheHerosBodyMachineDustAndTheTimeScale) {
  const std::string first = Run(60, "running.json");
  EXPECT_EQ(first, Run(60, "again.json")) << "the same seed and script give the same bytes";
  const json running = json::parse(first);
  EXPECT_EQ(running["timeScale"], 1.0);

  const json& body = StateOf(running, "Hero", "Rigidbody2D");
  EXPECT_GT(body["velocity"][0].get<double>(), 1.0) << "running right";
  EXPECT_NEAR(body["velocity"][1].get<double>(), 0.0, 1e-3) << "on the ground";
  EXPECT_EQ(body["awake"], true);
  EXPECT_EQ(body["bodyType"], "Dynamic");

  const json& machine = StateOf(running, "Hero/Body", "Animator");
  ASSERT_EQ(machine["layers"].size(), 4u);
  EXPECT_EQ(machine["layers"][0]["name"], "Base");
  EXPECT_EQ(machine["layers"][0]["state"], "run");
  EXPECT_GE(machine["layers"][0]["normalizedTime"].get<double>(), 0.0);
  const json& parameters = machine["parameters"];
  EXPECT_EQ(parameters.size(), 8u) << parameters.dump();
  EXPECT_EQ(parameters["velX"], 1.0);
  EXPECT_EQ(parameters["is_grounded"], true);
  EXPECT_EQ(parameters["reload"], false);

  const json& dust = StateOf(running, "Hero/WalkingDust", "ParticleSystem");
  EXPECT_EQ(dust["playing"], true);
  EXPECT_GT(dust["liveParticles"].get<int>(), 0);

  // Paused: the time scale is 0, the hero stands asleep and its dust has died away.
  const json paused = json::parse(Run(230, "paused.json"));
  EXPECT_EQ(paused["timeScale"], 0.0);
  const json& still = StateOf(paused, "Hero", "Rigidbody2D");
  EXPECT_EQ(still["velocity"], json::array({0.0, 0.0}));
  EXPECT_EQ(still["awake"], false);
  EXPECT_EQ(StateOf(paused, "Hero/Body", "Animator")["layers"][0]["state"], "idle");
  EXPECT_EQ(StateOf(paused, "Hero/WalkingDust", "ParticleSystem")["liveParticles"], 0);
}

TEST_F(RunStateDumpTest, TheMainMenusMusicSourceShowsItsClipPlaying) {
  const json menu = json::parse(Run(60, "menu.json", ""));
  ASSERT_EQ(menu["scene"], "MainMenu");
  const json& music = StateOf(menu, "MainMenuController", "AudioSource");
  EXPECT_EQ(music["clip"], "audio/music/main_menu.wav");
  EXPECT_EQ(music["playing"], true);
  EXPECT_EQ(music["paused"], false);
  EXPECT_EQ(music["pitch"], 1.0);
  EXPECT_EQ(music["volume"], 1.0);
}

}  // namespace
