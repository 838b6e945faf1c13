/*
 * Starts the whole application headless and sends it window events, to check what happens when it
 * leaves the foreground and returns. A level goes into its own pause and stays there after the
 * return, while the main menu is only silenced for as long as the app is away. Both tests go
 * through SendWindow, which delivers one event and runs the frame that handles it.
 */
#include <gtest/gtest.h>

#include "engine/app/application.h"
#include "engine/app/engine_modules.h"
#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/storage/key_value_store.h"
#include "game/register_types.h"
#include "engine/ui/canvas.h"
#include "game/ui/pause_button.h"
#include "support/temp_dir.h"
#include "support/test_engine.h"

namespace {

class BackgroundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::EngineConfig config;
    config.contentRoot = RIDGERUN_SOURCE_CONTENT;
    config.dataDir = data.path();
    config.language = "en";
    engine = eng::CreateEngine(config);
    options.headless = true;
    std::string error;
    ASSERT_TRUE(eng::StartApplication(*engine, options, {game::RegisterGameTypes, "Start"}, error)) << error;
    input = engine->system<eng::Input>();
    ASSERT_NE(input, nullptr);
  }
  void SendWindow(eng::InputAction action) {
    eng::InputEvent e;
    // Stamped for the coming frame, which RunFrame below then runs, so the event's effects can be
    // checked as soon as this returns.
    e.frame = engine->time().frameCount + 1;
    e.device = eng::InputDevice::Window;
    e.action = action;
    input->Inject(e);
    engine->RunFrame(testing_support::kFrame);
  }

  // Declared before the engine and so destroyed after it.
  testing_support::TempDir data;
  eng::AppOptions options;
  std::unique_ptr<eng::Engine> engine;
  eng::Input* input = nullptr;
};

TEST_F(BackgroundTest, ALevelPausesAndTheStoreIsWrittenWhenTheAppLeavesTheForeground) {
  ASSERT_TRUE(engine->LoadSceneNow("level_base"));
  testing_support::RunFrames(*engine, 3);
  engine->store().Set("max_level", 2);  // a change not yet on disk
  SendWindow(eng::InputAction::Background);
  // The store had an unsaved change just before the event, so a clean flag shows it was written.
  EXPECT_FALSE(engine->store().dirty());
  EXPECT_FLOAT_EQ(engine->time().timeScale, 0.0f);
  EXPECT_TRUE(engine->audioPause());
  auto* pause = engine->FindFirst<game::PauseButton>();
  ASSERT_NE(pause, nullptr);
  ASSERT_TRUE(pause->popup_menu);
  EXPECT_TRUE(pause->popup_menu->enabled()) << "the pause pop-up shows";
  SendWindow(eng::InputAction::Foreground);
  EXPECT_FLOAT_EQ(engine->time().timeScale, 0.0f) << "coming back shows the pause pop-up; the player resumes";
  EXPECT_TRUE(engine->audioPause());
  // The game's pause flag and the player's actual state are checked separately, since the player
  // can also be paused without the flag, as in the menu.
  EXPECT_TRUE(engine->system<eng::AudioSystem>()->player().paused());
}

TEST_F(BackgroundTest, TheMainMenuFallsSilentInTheBackgroundAndSoundsAgainAfter) {
  testing_support::RunFrames(*engine, 3);
  ASSERT_EQ(engine->activeScene(), "MainMenu");
  auto& player = engine->system<eng::AudioSystem>()->player();
  SendWindow(eng::InputAction::Background);
  EXPECT_TRUE(player.paused());
  EXPECT_FALSE(engine->audioPause()) << "the game's own pause is left alone";
  SendWindow(eng::InputAction::Foreground);
  // With no game pause in force, returning to the foreground is enough to let the player go on.
  EXPECT_FALSE(player.paused());
}

}  // namespace
