/*
 * Presses buttons of the main menu, the pause pop-up and the won screen, by touch, by key or by a
 * direct call, and checks the canvases shown, the values in gm() and the store, the active scene
 * and the clicks counted. Each test calls Start first, then opens the menu or a level, since the
 * buttons are found by their path in that scene. The click count runs on through a test, so an
 * expected number includes the earlier presses.
 */
#include "engine/storage/key_value_store.h"
#include "engine/ui/ui_system.h"
#include "game/ui/click_sound.h"
#include "game/ui/load_level_button.h"
#include "game/ui/pause_button.h"
#include "ui_fixture.h"

namespace ui_test {
namespace {

using Level = game::DifficultyLevelsController::DifficultyLevels;

// A button made in code whose click is bound to `op` of a component of type C on its object.
template <class C>
C& CodeButton(eng::Engine& engine, const char* op) {
  eng::GameObject& canvas = engine.CreateObject("CodeCanvas");
  // The high sort order is meant to put this canvas over the scene's own, so that a tap on the
  // button is not taken by a menu lying beneath it.
  canvas.AddComponent<eng::Canvas>().sortOrder = 500;
  eng::GameObject& o = engine.CreateObject("CodeButton", &canvas);
  auto& rt = o.AddComponent<eng::RectTransform>();
  // With both anchors on the same corner the rectangle does not stretch with the canvas, and the
  // offsets alone give its size: 100 by 100.
  rt.anchorMin = rt.anchorMax = {0.0f, 0.0f};
  rt.offsetMin = {0.0f, 0.0f};
  rt.offsetMax = {100.0f, 100.0f};
  C& c = o.AddComponent<C>();
  eng::UiCallback binding;
  binding.target = c;
  // The operation is looked up by name in the engine's type table, so C has to be registered there
  // with an operation called `op`.
  binding.op = engine.types().Of<C>()->FindOperation(op);
  o.AddComponent<eng::Button>().onClick.push_back(binding);
  return c;
}

using MenuButtonsTest = UiTest;

TEST_F(MenuButtonsTest, NewGameAsksFirstWhenAGameIsInProgress) {
  Start();
  // The first number decides whether the question comes up: 2 asks here, while 0 goes straight to
  // the story in the next test, even with 3 as the furthest level.
  OpenMainMenu(2, 2);
  EXPECT_FALSE(Shown("Question"));
  EXPECT_FALSE(Shown("Story"));
  Tap("MainMenu/NewGame");
  EXPECT_EQ(counter->clicks, 1);
  EXPECT_TRUE(Shown("Question"));
  EXPECT_FALSE(Shown("Story"));
  EXPECT_FALSE(Shown("MainMenu"));

  Tap("Question/No");  // back to the menu
  EXPECT_EQ(counter->clicks, 2);
  EXPECT_FALSE(Shown("Question"));
  EXPECT_TRUE(Shown("MainMenu"));

  Tap("MainMenu/NewGame");
  Tap("Question/Yes");  // on to the story
  EXPECT_EQ(counter->clicks, 4);
  EXPECT_TRUE(Shown("Story"));
  EXPECT_FALSE(Shown("Question"));
}

TEST_F(MenuButtonsTest, NewGameWithoutProgressOpensTheStoryAndStartKeepsTheFurthestLevel) {
  Start();
  OpenMainMenu(0, 3);
  Tap("MainMenu/NewGame");
  EXPECT_TRUE(Shown("Story"));
  EXPECT_FALSE(Shown("Question"));

  Tap("Story/Start");
  EXPECT_EQ(counter->clicks, 2);
  EXPECT_EQ(gm().current_level, 0);
  EXPECT_EQ(gm().max_level, 3);
  // The default of -1 tells a key that was never saved from a saved 0.
  EXPECT_EQ(engine->store().Get("currentLevel", -1), 0);
  EXPECT_EQ(engine->store().Get("max_level", -1), 3);
  EXPECT_EQ(engine->activeScene(), "Loading");
}

TEST_F(MenuButtonsTest, ContinueIsDisabledWithoutProgress) {
  Start();
  OpenMainMenu(0, 0);
  Tap("MainMenu/Continue");
  // Longer than the half second Continue waits before it changes the scene, so a press wrongly
  // taken would show as Loading by now.
  Frames(40);
  EXPECT_EQ(counter->clicks, 0);
  ASSERT_EQ(engine->activeScene(), "MainMenu");
  EXPECT_EQ(Find("MainMenu/Continue")->GetComponent<eng::Button>()->look(), eng::Button::Look::Disabled);
}

TEST_F(MenuButtonsTest, ContinueResumesAtTheFurthestLevelHalfASecondLater) {
  Start();
  OpenMainMenu(0, 2);
  Tap("MainMenu/Continue");
  EXPECT_EQ(counter->clicks, 1);
  EXPECT_EQ(gm().current_level, 2);
  // The menu is still up after 28 frames and gone after 30, which pins the delay to within two
  // frames.
  Frames(28);
  EXPECT_EQ(engine->activeScene(), "MainMenu");
  Frames(2);
  EXPECT_EQ(engine->activeScene(), "Loading");
}

TEST_F(MenuButtonsTest, DifficultyButtonsSetTheLevelRaiseNoClickAndSaveNothing) {
  Start();
  OpenMainMenu();
  // Each row after the first has to change the level the row before it left, so a button that does
  // nothing cannot pass.
  const std::pair<const char*, Level> rows[] = {{"Hard", Level::hard}, {"Easy", Level::easy}, {"Normal", Level::normal}};
  for (const auto& [button, level] : rows) {
    Tap(std::string("MainMenu/") + button);
    EXPECT_EQ(gm()._DiffController.currDiffLevel, level) << button;
    // The menu marks the current one only.
    for (const char* other : {"Easy", "Normal", "Hard"}) {
      EXPECT_EQ(Find(std::string("MainMenu/") + other + "/Mark")->activeSelf(), std::string(other) == button) << other;
    }
  }
  EXPECT_EQ(counter->clicks, 0);
  EXPECT_FALSE(engine->store().Has("difficultLevel"));
}

TEST_F(MenuButtonsTest, ExitQuits) {
  Start();
  OpenMainMenu();
  Tap("MainMenu/Exit");
  EXPECT_EQ(counter->clicks, 1);
  EXPECT_TRUE(engine->quitRequested());
}

TEST_F(MenuButtonsTest, PauseTwiceThenContinue) {
  // The Pause control belongs to the touch controls, which are hidden unless the level starts with
  // a touch screen.
  Start("en", true);
  EnterLevel();
  Tap("LevelUI/UICanvas/Controls/Pause");
  EXPECT_EQ(counter->clicks, 1);
  // The pop-up now covers the control; the second press comes the way a second control would.
  Find("LevelUI/UICanvas")->GetComponent<game::PauseButton>()->ClickButton();
  Frames(1);
  EXPECT_EQ(counter->clicks, 2);
  // The second press must leave the pause standing rather than switch it off, and the one Continue
  // below must be enough to end it.
  EXPECT_EQ(engine->time().timeScale, 0.0f);
  EXPECT_TRUE(engine->audioPause());
  EXPECT_TRUE(Shown("LevelUI/PopupMenu"));

  Tap("LevelUI/PopupMenu/Continue");
  EXPECT_EQ(counter->clicks, 3);
  EXPECT_EQ(engine->time().timeScale, 1.0f);
  EXPECT_FALSE(engine->audioPause());
  EXPECT_FALSE(Shown("LevelUI/PopupMenu"));
}

TEST_F(MenuButtonsTest, EscapePausesALevelAndEscapeAgainResumes) {
  Start();
  EnterLevel();
  Key(eng::Key::Escape);
  EXPECT_EQ(engine->time().timeScale, 0.0f);
  EXPECT_TRUE(Shown("LevelUI/PopupMenu"));
  Key(eng::Key::Escape);
  EXPECT_EQ(engine->time().timeScale, 1.0f);
  EXPECT_FALSE(Shown("LevelUI/PopupMenu"));
  EXPECT_EQ(counter->clicks, 2);
}

TEST_F(MenuButtonsTest, WonScreenNextAndReplay) {
  Start();
  EnterLevel();
  Find("LevelUI/WonCanvas")->SetActive(true);
  // After a win current_level already points at the level that follows. Replay therefore steps
  // back from 4 to 3, while max_level stays at 4 and the progress is kept.
  gm().current_level = 4;
  gm().max_level = 4;
  Tap("LevelUI/WonCanvas/Replay");
  EXPECT_EQ(counter->clicks, 1);
  EXPECT_EQ(gm().current_level, 3);
  EXPECT_EQ(gm().max_level, 4);
  Frames(30);
  EXPECT_EQ(engine->activeScene(), "Loading");

  EnterLevel();
  Find("LevelUI/WonCanvas")->SetActive(true);
  // Time and sound are stopped by hand here, so the checks after the tap show that Next itself
  // starts them again.
  engine->time().timeScale = 0.0f;
  engine->SetAudioPause(true);
  Tap("LevelUI/WonCanvas/Next");
  // Next takes no step of its own: the level is still the 3 that Replay left above.
  EXPECT_EQ(gm().current_level, 3);
  EXPECT_EQ(engine->time().timeScale, 1.0f);
  EXPECT_FALSE(engine->audioPause());
  Frames(30);
  EXPECT_EQ(engine->activeScene(), "Loading");
}

// A double tap on Replay stepped the level back twice: the level before was played, or level_01
// from a store whose next win then saved a max_level below the one won.
TEST_F(MenuButtonsTest, OnlyTheFirstTapOfAWonScreenButtonCounts) {
  Start();
  EnterLevel();
  Find("LevelUI/WonCanvas")->SetActive(true);
  gm().current_level = 4;
  gm().max_level = 4;
  Tap("LevelUI/WonCanvas/Replay");
  // If every tap counted, the three would take the level from 4 to 3, 2 and then 1.
  Tap("LevelUI/WonCanvas/Replay");
  Tap("LevelUI/WonCanvas/Replay");
  EXPECT_EQ(counter->clicks, 1);
  EXPECT_EQ(gm().current_level, 3) << "the level just won, once";
  Frames(30);
  EXPECT_EQ(engine->activeScene(), "Loading");
}

TEST_F(MenuButtonsTest, LeavingToTheMainMenuRestoresTimeAndSound) {
  Start();
  EnterLevel();
  // Pauses by calling the component directly, which works without the touch control; the press
  // still counts as the first of the two clicks.
  Find("LevelUI/UICanvas")->GetComponent<game::PauseButton>()->ClickButton();
  Frames(1);
  Tap("LevelUI/PopupMenu/MainMenu");
  EXPECT_EQ(counter->clicks, 2);
  EXPECT_EQ(engine->activeScene(), "MainMenu");
  EXPECT_EQ(engine->time().timeScale, 1.0f);
  EXPECT_FALSE(engine->audioPause());
}

TEST_F(MenuButtonsTest, ButtonsMadeInCodeCoverTheRestOfTheTable) {
  Start();
  OpenMainMenu();
  // Plain MyButton: one click event; ClickSound: none, and silent without a sound source.
  CodeButton<game::MyButton>(*engine, "ClickButton");
  Tap("CodeCanvas/CodeButton");
  EXPECT_EQ(counter->clicks, 1);
  // The next button uses the same names, so the old canvas has to go first or the path could lead
  // to the old button. The frame that follows lets the removal take effect.
  engine->Destroy(*Find("CodeCanvas"));
  Frames(1);

  CodeButton<game::ClickSound>(*engine, "ClickButton");
  Tap("CodeCanvas/CodeButton");
  EXPECT_EQ(counter->clicks, 1);
  engine->Destroy(*Find("CodeCanvas"));
  Frames(1);

  CodeButton<game::ClickSound>(*engine, "ClickButtonInGame");
  Tap("CodeCanvas/CodeButton");
  EXPECT_EQ(counter->clicks, 1);
  engine->Destroy(*Find("CodeCanvas"));
  Frames(1);

  auto& load = CodeButton<game::LoadLevelButton>(*engine, "LoadGame");
  (void)load;
  Tap("CodeCanvas/CodeButton");
  // LoadGame raises no click event, so the count is still the 1 from the plain button, and the
  // scene changes without the half second that Continue takes.
  EXPECT_EQ(counter->clicks, 1);
  EXPECT_EQ(engine->activeScene(), "Loading");
}

TEST_F(MenuButtonsTest, KeyboardDrivesTheMenu) {
  Start();
  OpenMainMenu(2, 2);
  Key(eng::Key::Down);  // selects the first button
  // Continue can be selected because this menu was opened with progress.
  EXPECT_EQ(engine->system<eng::UiSystem>()->selected(), Find("MainMenu/Continue")->GetComponent<eng::Button>());
  Key(eng::Key::Down);
  EXPECT_EQ(Find("MainMenu/NewGame")->GetComponent<eng::Button>()->look(), eng::Button::Look::Highlighted);
  Key(eng::Key::Return);
  EXPECT_TRUE(Shown("Question"));
  Key(eng::Key::Escape);  // "no"
  EXPECT_FALSE(Shown("Question"));
  EXPECT_TRUE(Shown("MainMenu"));
  // Return on NewGame and Escape on the question count one click each; moving the selection counts
  // none.
  EXPECT_EQ(counter->clicks, 2);
}

// A pop-up switched off takes its buttons with it: the pause pop-up's buttons, there but hidden
// during play, take no click until the pop-up shows.
TEST_F(MenuButtonsTest, AButtonOnAHiddenCanvasDoesNotReact) {
  Start();
  EnterShippedLevel();
  ASSERT_FALSE(Shown("LevelUI/PopupMenu"));
  auto* leave = Find("LevelUI/PopupMenu/MainMenu")->GetComponent<eng::Button>();
  ASSERT_TRUE(leave->isActiveAndEnabled()) << "the button itself is on";
  // The button is active and enabled in itself although its pop-up is hidden, so reacts() has to
  // take the canvas into account as well.
  EXPECT_FALSE(leave->reacts());
  const int clicks = counter->clicks;
  // Click is called directly, so the refusal must come from the button and not from a pointer that
  // failed to reach it.
  leave->Click();
  Frames(2);
  EXPECT_EQ(engine->activeScene(), "test_level");
  EXPECT_EQ(counter->clicks, clicks);
  Key(eng::Key::Escape);
  ASSERT_TRUE(Shown("LevelUI/PopupMenu"));
  EXPECT_TRUE(leave->reacts());
}

}  // namespace
}  // namespace ui_test
