// The shipped game played with a pad through SDL's virtual joystick: plugging in and out while it
// runs, Start, menus, and the touch input fed by the pad.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/ui/ui_system.h"
#include "game/core/scene_controller.h"
#include "game/player/character.h"
#include "game/player/key_input.h"
#include "game/player/mobile_input.h"
#include "game/ui/pause_button.h"
#include "support/temp_dir.h"
#include "virtual_pad.h"
#include "ui/ui_fixture.h"

namespace gamepad_test {
namespace {

class PadPlay : public ui_test::UiTest {
 protected:
  void StartWithPad(bool touch = false) {
    Start("en", touch);
    in().ReadPlatformEvents();
    ASSERT_TRUE(pad.ok()) << SDL_GetError();
    Frames(1);
    ASSERT_EQ(in().padCount(), 1);
  }
  void Tap(SDL_GameControllerButton button) {
    pad.Button(button, true);
    Frames(1);
    pad.Button(button, false);
    Frames(1);
  }
  game::PauseButton& pauseButton() { return *engine->FindFirst<game::PauseButton>(); }

  VirtualPad pad;
};

TEST_F(PadPlay, UnpluggingThePadDuringALevelPausesItWithoutAClick) {
  StartWithPad();
  EnterShippedLevel();
  Frames(5);
  const int clicks = counter->clicks;
  pad.Unplug();
  Frames(1);
  EXPECT_EQ(in().padCount(), 0);
  EXPECT_EQ(engine->time().timeScale, 0.0f);
  EXPECT_TRUE(engine->audioPause());
  EXPECT_TRUE(Shown("LevelUI/PopupMenu"));
  EXPECT_EQ(counter->clicks, clicks) << "no button was pressed";
}

TEST_F(PadPlay, StartPausesAndResumesWithoutAClickWhileAMenuButtonClicks) {
  StartWithPad();
  EnterShippedLevel();
  Frames(5);
  const int clicks = counter->clicks;
  Tap(SDL_CONTROLLER_BUTTON_START);
  EXPECT_EQ(engine->time().timeScale, 0.0f);
  EXPECT_TRUE(Shown("LevelUI/PopupMenu"));
  Tap(SDL_CONTROLLER_BUTTON_START);
  EXPECT_EQ(engine->time().timeScale, 1.0f);
  EXPECT_FALSE(Shown("LevelUI/PopupMenu"));
  EXPECT_FALSE(engine->audioPause());
  EXPECT_EQ(counter->clicks, clicks);
  // Over the pop-up's settings Start does not go back to the level.
  Tap(SDL_CONTROLLER_BUTTON_START);
  for (eng::GameObject* o : engine->objects()) {
    if (o->name == "Settings" && o->GetComponent<eng::Canvas>()) o->GetComponent<eng::Canvas>()->SetEnabled(true);
  }
  Tap(SDL_CONTROLLER_BUTTON_START);
  EXPECT_EQ(engine->time().timeScale, 0.0f);
  for (eng::GameObject* o : engine->objects()) {
    if (o->name == "Settings" && o->GetComponent<eng::Canvas>()) o->GetComponent<eng::Canvas>()->SetEnabled(false);
  }
  Tap(SDL_CONTROLLER_BUTTON_START);
  EXPECT_EQ(engine->time().timeScale, 1.0f);
  // On the pop-up the d-pad picks a button and A presses it: that one clicks.
  Tap(SDL_CONTROLLER_BUTTON_START);
  Tap(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
  ASSERT_NE(engine->system<eng::UiSystem>()->selected(), nullptr);
  Tap(SDL_CONTROLLER_BUTTON_A);
  EXPECT_EQ(counter->clicks, clicks + 1);
}

// A finished level has nothing to pause: on its result screen Start takes the way on (the next
// level, or another try after a loss), Escape (or B) leaves for the main menu, and neither brings
// the pause pop-up over it; unplugging the pad there leaves the screen as it is.
TEST_F(PadPlay, OnAResultScreenStartGoesOnAndEscapeLeavesWithoutThePausePopUp) {
  auto finish = [&](bool won) {
    StartWithPad();
    EnterShippedLevel();
    auto* level = game::SceneController::Instance.get();
    ASSERT_NE(level, nullptr);
    if (won) {
      level->LevelIsWon();
    } else {
      level->LevelIsFailed();
    }
    Frames(90);
    ASSERT_TRUE(Shown(won ? "LevelUI/WonCanvas" : "LevelUI/FailedCanvas"));
  };
  // The level may be gone already, the pop-up with it.
  auto paused = [&] {
    eng::GameObject* popup = Find("LevelUI/PopupMenu");
    return popup != nullptr && popup->GetComponent<eng::Canvas>()->isActiveAndEnabled();
  };
  for (bool won : {true, false}) {
    SCOPED_TRACE(won ? "won" : "failed");
    finish(won);
    const int clicks = counter->clicks;
    Tap(SDL_CONTROLLER_BUTTON_START);
    EXPECT_FALSE(paused());
    EXPECT_EQ(counter->clicks, clicks + 1) << "Start pressed the screen's first button";
    Frames(2);
    EXPECT_NE(engine->activeScene(), "MainMenu");
    TearDown();

    finish(won);
    Key(eng::Key::Escape);
    EXPECT_FALSE(paused());
    Frames(2);
    EXPECT_EQ(engine->activeScene(), "MainMenu") << "Escape took the result screen's main menu button";
    TearDown();
  }
  finish(false);
  pad.Unplug();
  Frames(1);
  EXPECT_FALSE(paused());
  EXPECT_TRUE(Shown("LevelUI/FailedCanvas"));
}

TEST_F(PadPlay, ThePadDrivesTheMainMenu) {
  StartWithPad();
  OpenMainMenu();
  auto* ui = engine->system<eng::UiSystem>();
  auto selected = [&] { return ui->selected() != nullptr ? ui->selected()->gameObject().name : std::string("none"); };
  Tap(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
  EXPECT_EQ(selected(), "NewGame") << "the first button that reacts (no progress to continue)";
  // The stick, pushed down and then right, half way is enough.
  for (auto [axis, name] : {std::pair{SDL_CONTROLLER_AXIS_LEFTY, "Normal"}, std::pair{SDL_CONTROLLER_AXIS_LEFTX, "Hard"}}) {
    pad.Axis(axis, 20000);
    Frames(1);
    pad.Axis(axis, 0);
    Frames(1);
    EXPECT_EQ(selected(), name);
  }
  Tap(SDL_CONTROLLER_BUTTON_A);
  EXPECT_EQ(gm()._DiffController.currDiffLevel, game::DifficultyLevelsController::DifficultyLevels::hard)
      << "A presses the selected button";
}

// Keyboard and pad feed the same flags of KeyInput; on a touch build the pad writes into the
// MobileInput the on-screen buttons write into, as they do: set on down, cleared on up.
TEST_F(PadPlay, ThePadSetsTheFlagsOfWhicheverInputTheHeroReads) {
  for (bool touch : {false, true}) {
    SCOPED_TRACE(touch ? "touch" : "keyboard");
    StartWithPad(touch);
    EnterShippedLevel();
    auto* hero = engine->FindFirst<game::Character>();
    ASSERT_NE(hero, nullptr);
    game::BaseInput* flags = hero->inp.get();
    ASSERT_NE(flags, nullptr);
    EXPECT_EQ(dynamic_cast<game::MobileInput*>(flags) != nullptr, touch);
    pad.Button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
    pad.Button(SDL_CONTROLLER_BUTTON_X, true);
    Frames(1);
    EXPECT_TRUE(flags->PressMoveBackward());
    EXPECT_TRUE(flags->PressShooting());
    pad.Axis(SDL_CONTROLLER_AXIS_LEFTX, 32767);  // both ways held: forward
    pad.Button(SDL_CONTROLLER_BUTTON_A, true);
    Frames(1);
    EXPECT_TRUE(flags->PressMoveForward());
    EXPECT_FALSE(flags->PressMoveBackward());
    // The touch input's jump lives until the frame's end: read it as the hero does, in the frame.
    flags->CheckInput(false);
    EXPECT_TRUE(flags->PressJump()) << "pressed in this frame";
    Frames(1);
    flags->CheckInput(false);
    EXPECT_TRUE(flags->PressMoveForward());
    EXPECT_FALSE(flags->PressJump()) << "held is no new jump";
    pad.Button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, false);
    pad.Button(SDL_CONTROLLER_BUTTON_X, false);
    pad.Button(SDL_CONTROLLER_BUTTON_A, false);
    pad.Axis(SDL_CONTROLLER_AXIS_LEFTX, 0);
    Frames(1);
    EXPECT_FALSE(flags->PressMoveForward());
    EXPECT_FALSE(flags->PressShooting());
    TearDown();
  }
}

}  // namespace
}  // namespace gamepad_test
