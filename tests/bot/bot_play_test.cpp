// The autoplayer on the shipped game: it wins the first levels by itself, plays only through the
// keys or the on-screen controls (its recorded run replays the same without it), and the main
// menu's demo leaves the player's progress as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/content/state_dump.h"
#include "game/bot/bot_options.h"
#include "game/bot/bot_player.h"
#include "game/player/character.h"
#include "game/score/score_system.h"
#include "support/run_game.h"
#include "support/shipped_game.h"
#include "support/temp_dir.h"

namespace {

using nlohmann::json;
using testing_support::DumpedComponent;
using testing_support::DumpedObject;
using testing_support::RunGame;

const std::string kContent = RIDGERUN_SOURCE_CONTENT;

bool Active(const json& state, const std::string& path) {
  const json* o = DumpedObject(state, path);
  return o != nullptr && (*o)["active"].get<bool>();
}

std::vector<float> HeroAt(const json& state) {
  const json* hero = DumpedObject(state, "Hero");
  return hero == nullptr ? std::vector<float>{} : (*hero)["position"].get<std::vector<float>>();
}

const json& Manager(const json& state) {
  return (*DumpedComponent(*DumpedObject(state, "GameManager"), "GameManager"))["fields"];
}

TEST(BotPlay, WinsTheFirstThreeLevelsOnEasyWithoutSaving) {
  testing_support::TempDir dir;
  for (const char* level : {"level_01", "level_02", "level_03"}) {
    SCOPED_TRACE(level);
    const std::string dump = dir.File(std::string(level) + ".json");
    // The bot ends the run itself once the result is in; the frame cap only guards a hang.
    const std::string printed = dir.File(std::string(level) + ".txt");
    ASSERT_EQ(RunGame({"--headless", "--bot", "--difficulty", "easy", "--content", kContent, "--data-dir",
                       dir.File(level), "--scene", level, "--frames", "9000", "--dump-state", dump},
                      printed),
              0);
    // One result line, where a terminal shows the run's stdout and its log together.
    const std::string text = dir.Read(std::string(level) + ".txt");
    int lines = 0;
    for (std::size_t at = text.find("bot: "); at != std::string::npos; at = text.find("bot: ", at + 1)) ++lines;
    EXPECT_EQ(lines, 1) << text;
    EXPECT_NE(text.find("bot: " + std::string(level)), std::string::npos) << text;
    const json state = json::parse(dir.Read(std::string(level) + ".json"));
    EXPECT_EQ(state["scene"], level);
    EXPECT_LT(state["frame"].get<int>(), 9000) << "the bot never saw the level end";
    EXPECT_TRUE(Active(state, "LevelUI/WonCanvas"));
    const auto hero = HeroAt(state);
    ASSERT_EQ(hero.size(), 3u);
    // Played on easy, and the win reached no file: the store stays as it was (none).
    EXPECT_EQ(Manager(state)["_DiffController"]["currDiffLevel"], "easy");
    EXPECT_FALSE(std::filesystem::exists(dir.File(std::string(level) + "/store.json")));
  }
}

TEST(BotPlay, ItsRecordedKeysAloneReplayTheSameRun) {
  testing_support::TempDir dir;
  ASSERT_EQ(RunGame({"--headless", "--bot", "--content", kContent, "--data-dir", dir.File("bot"), "--scene",
                     "level_04", "--frames", "9000", "--record", dir.File("keys.txt"), "--dump-state",
                     dir.File("bot.json")}),
            0);
  const json played = json::parse(dir.Read("bot.json"));
  const std::string frames = std::to_string(played["frame"].get<int>());
  ASSERT_EQ(RunGame({"--headless", "--content", kContent, "--data-dir", dir.File("replay"), "--scene", "level_04",
                     "--frames", frames, "--input", dir.File("keys.txt"), "--dump-state", dir.File("replay.json")}),
            0);
  const json replayed = json::parse(dir.Read("replay.json"));
  EXPECT_TRUE(Active(played, "LevelUI/WonCanvas"));
  EXPECT_TRUE(Active(replayed, "LevelUI/WonCanvas"));
  EXPECT_EQ(HeroAt(played), HeroAt(replayed));
  const json* score = DumpedComponent(*DumpedObject(played, "ScoreSystem"), "ScoreSystem");
  const json* again = DumpedComponent(*DumpedObject(replayed, "ScoreSystem"), "ScoreSystem");
  EXPECT_EQ((*score)["fields"]["score"], (*again)["fields"]["score"]);
  // It fired: level_04's enemies stand in the way.
  EXPECT_NE(dir.Read("keys.txt").find("key down LeftCtrl"), std::string::npos);
}

// The bot plays as the player would on each platform: the on-screen controls on a touch screen,
// the keys the player bound on a keyboard; its recorded run shows which it pressed.
TEST(BotPlay, WinsLevel01ThroughTheControlsOfItsPlatform) {
  const struct {
    const char* how;
    std::vector<std::string> platform;
    std::string store;
    const char* pressed;
    const char* notPressed;
  } cases[] = {
      {"--touch", {"--touch"}, "", "pointer 8 down", "key down"},
      {"--phone", {"--phone"}, "", "pointer 8 down", "key down"},
      {"keys bound to D, A, W and J",
       {},
       "{\"bind_key_fire\": 106, \"bind_key_jump\": 119, \"bind_key_left\": 97, \"bind_key_right\": 100}",
       "key down D",
       "key down Right"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.how);
    testing_support::TempDir dir;
    if (!c.store.empty()) dir.Write("data/store.json", c.store);
    std::vector<std::string> args{"--headless", "--bot",  "--content", kContent, "--data-dir", dir.File("data"),
                                  "--scene",    "level_01", "--frames", "9000",  "--record",   dir.File("input.txt"),
                                  "--dump-state", dir.File("state.json")};
    args.insert(args.end(), c.platform.begin(), c.platform.end());
    ASSERT_EQ(RunGame(args), 0);
    const json state = json::parse(dir.Read("state.json"));
    EXPECT_LT(state["frame"].get<int>(), 9000) << "the bot never saw the level end";
    EXPECT_TRUE(Active(state, "LevelUI/WonCanvas"));
    const std::string input = dir.Read("input.txt");
    EXPECT_NE(input.find(c.pressed), std::string::npos) << input.substr(0, 400);
    EXPECT_EQ(input.find(c.notPressed), std::string::npos) << input.substr(0, 400);
  }
}

// The bot's line gives the percentage the won screen counts to (LevelFourShare): on level_04,
// 450 of its 750 points are 60 %, where a share in floats made 61.
TEST(BotPlay, ItsPercentageIsTheWonScreens) {
  testing_support::TempDir dir;
  auto engine = testing_support::StartShippedGame(dir.path(), "level_04");
  game::BotOptions options;
  options.bot = true;
  ASSERT_TRUE(game::StartBot(*engine, options, true));
  testing_support::RunFrames(*engine, 5);
  ASSERT_TRUE(game::ScoreSystem::Instance);
  ASSERT_EQ(game::ScoreSystem::Instance->score_in_scene, 750);
  game::ScoreSystem::Instance->score = 450;
  eng::GameObject* finish = engine->FindObject("FinishZone");
  ASSERT_NE(finish, nullptr);
  engine->FindFirst<game::Character>()->gameObject().SetPosition(finish->position());
  auto* bot = engine->FindFirst<game::BotPlayer>();
  ASSERT_NE(bot, nullptr);
  ASSERT_GT(testing_support::RunUntil(*engine, [&](eng::Engine&) { return !bot->lastResult().level.empty(); }, 600), 0);
  EXPECT_EQ(bot->lastResult().outcome, "won");
  EXPECT_EQ(bot->lastResult().percent, 60);
}

class DemoMode : public testing::Test {
 protected:
  // A player well into the game, on hard.
  void SetUp() override {
    dir_.Write("data/store.json", kStore);
  }
  json Run(int frames, const std::string& script = "", const std::vector<std::string>& platform = {}) {
    std::vector<std::string> args{"--headless", "--content", kContent, "--data-dir", dir_.File("data"), "--frames",
                                  std::to_string(frames), "--dump-state", dir_.File("state.json")};
    args.insert(args.end(), platform.begin(), platform.end());
    if (!script.empty()) {
      dir_.Write("script.txt", script);
      args.push_back("--input");
      args.push_back(dir_.File("script.txt"));
    }
    EXPECT_EQ(RunGame(args), 0);
    return json::parse(dir_.Read("state.json"));
  }
  void ExpectProgressUntouched(const json& state) {
    EXPECT_EQ(dir_.Read("data/store.json"), kStore);
    const json& gm = Manager(state);
    EXPECT_EQ(gm["current_level"], 3);
    EXPECT_EQ(gm["max_level"], 3);
    EXPECT_EQ(gm["_DiffController"]["currDiffLevel"], "hard");
    EXPECT_EQ(state["timeScale"], 1.0);
  }

  static constexpr const char* kStore = "{\n  \"currentLevel\": 2,\n  \"difficultLevel\": 2,\n  \"max_level\": 3\n}\n";
  testing_support::TempDir dir_;
};

TEST_F(DemoMode, StartsAfterIdleSecondsAndAnyInputEndsIt) {
  // 20 s of nothing on the menu, then the bot plays level_01 on easy.
  const json idle = Run(1180);
  EXPECT_EQ(idle["scene"], "MainMenu");
  const json demo = Run(1400);
  EXPECT_EQ(demo["scene"], "level_01");
  EXPECT_EQ(Manager(demo)["_DiffController"]["currDiffLevel"], "easy");
  EXPECT_GT(HeroAt(demo)[0], 2.0f) << "the hero should be on his way";

  const std::vector<std::string> inputs{"1400 key down A\n1402 key up A\n", "1400 pointer 0 move 100 100\n",
                                        "1400 key down Escape\n1401 key up Escape\n",
                                        "5 pad connect\n1400 pad down B\n1402 pad up B\n",
                                        "5 pad connect\n1400 pad down StickRight\n1460 pad up StickRight\n"};
  for (const std::string& input : inputs) {
    SCOPED_TRACE(input);
    const json back = Run(1420, input);
    EXPECT_EQ(back["scene"], "MainMenu");
    EXPECT_EQ(DumpedObject(back, "Demo"), nullptr);
    ExpectProgressUntouched(back);
  }
  // A key or a pad button pressed on the menu puts the demo off again.
  EXPECT_EQ(Run(1400, "1000 key down A\n1001 key up A\n")["scene"], "MainMenu");
  EXPECT_EQ(Run(1400, "5 pad connect\n1000 pad down DPadDown\n1001 pad up DPadDown\n")["scene"], "MainMenu");
}

// F11 flips the window and ends the demo in one frame: the fullscreen it gave is the player's and
// is kept, not left in the demo's throw-away copy of the store.
TEST_F(DemoMode, F11DuringTheDemoKeepsItsFullscreenInThePlayersStore) {
  const json back = Run(1420, "1400 key down F11\n1401 key up F11\n");
  EXPECT_EQ(back["scene"], "MainMenu");
  const json store = json::parse(dir_.Read("data/store.json"));
  EXPECT_EQ(store.value("fullscreen", -1), 1);
  EXPECT_EQ(store.value("max_level", -1), 3) << "the progress as it was";
}

// On a phone the demo's hero is steered by the on-screen controls, which are all he reads there;
// the bot's own fingers do not end the demo, a person's does.
TEST_F(DemoMode, OnAPhoneItPlaysByTheOnScreenControlsAndAFingerEndsIt) {
  const json demo = Run(1400, "", {"--phone"});
  EXPECT_EQ(demo["scene"], "level_01");
  EXPECT_GT(HeroAt(demo)[0], 2.0f) << "the hero should be on his way";
  const json back = Run(1420, "1400 pointer 1 down 800 300\n1401 pointer 1 up 800 300\n", {"--phone"});
  EXPECT_EQ(back["scene"], "MainMenu");
  ExpectProgressUntouched(back);
}

// A player who hid the on-screen controls plays by pad: so does the demo, and a person's pad
// button still ends it.
TEST_F(DemoMode, OnAPhoneWithTheControlsHiddenItPlaysByThePad) {
  dir_.Write("data/store.json", "{\"touch_hidden\": 1}");
  const json demo = Run(1400, "", {"--phone"});
  EXPECT_EQ(demo["scene"], "level_01");
  EXPECT_GT(HeroAt(demo)[0], 2.0f) << "the hero should be on his way";
  const json back = Run(1420, "1400 pad connect\n1400 pad down B\n1402 pad up B\n", {"--phone"});
  EXPECT_EQ(back["scene"], "MainMenu");
}

TEST_F(DemoMode, AWonDemoLevelLeavesTheProgressAsItWas) {
  // Waits for the states themselves, so level_01 may change length.
  auto engine = testing_support::StartShippedGame(dir_.File("data"));
  const auto demoWon = [](eng::Engine& e) {
    return e.activeScene() == "level_01" && testing_support::WonScreenShows(e);
  };
  // 20 s on the menu, the loading screen and the level, five minutes at the most.
  ASSERT_GT(testing_support::RunUntil(*engine, demoWon, 20000), 0) << "the demo never won level_01";
  // The demo wins level_01: the won screen advances the progress past it (the player's stood at
  // level_04) and saves it, in the demo's copy.
  const json won = eng::DumpState(*engine);
  EXPECT_TRUE(Active(won, "LevelUI/WonCanvas"));
  EXPECT_EQ(Manager(won)["current_level"], 1);
  EXPECT_EQ(dir_.Read("data/store.json"), kStore);
  // Its result shown a while, the menu is back and so is the player's progress.
  const auto menu = [](eng::Engine& e) { return e.activeScene() == "MainMenu"; };
  ASSERT_GT(testing_support::RunUntil(*engine, menu, 1200), 0) << "the menu never came back";
  testing_support::RunFrames(*engine, 2);
  const json state = eng::DumpState(*engine);
  engine.reset();  // as the run ends: whatever is left to save is saved
  EXPECT_EQ(DumpedObject(state, "Demo"), nullptr);
  ExpectProgressUntouched(state);
}

}  // namespace
