// The controls screen and the touch layout screen, opened from the shipped settings screen.
#include <cstdlib>
#include <filesystem>

#include "engine/input/input_script.h"
#include "engine/render/render_system.h"
#include "engine/storage/key_value_store.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/player/character.h"
#include "game/player/control_bindings.h"
#include "game/ui/controls_screen.h"
#include "game/ui/touch_layout.h"
#include "ui_fixture.h"

namespace ui_test {
namespace {

class ControlsScreenTest : public UiTest {
 protected:
  // An ASSERT that fails here ends only this helper, and the calling test runs on with the failure
  // recorded.
  void OpenControls(const std::string& language = "en") {
    Start(language);
    OpenMainMenu();
    Tap("MainMenu/Settings");
    ASSERT_TRUE(Shown("Settings"));
    Tap("Settings/Controls/Open");
    ASSERT_TRUE(Shown("ControlsScreen"));
    ASSERT_FALSE(Shown("Settings"));
  }
  std::string Label(const std::string& path) { return Find(path)->GetComponent<eng::Text>()->text; }
  // Judged by the green channel alone: below one half counts as red.
  bool Red(const std::string& path) { return Find(path)->GetComponent<eng::Text>()->color.g < 0.5f; }
  // Reads the bindings back from the store, not from the screen, so a check on it proves that the
  // change was saved.
  game::ControlBindings Stored() { return game::ControlBindingStore::Load(engine->store(), engine->log()); }
  // Runs two frames after handing over the script, enough for lines timed with At(1) and At(2) to
  // be played before it returns.
  void Pad(const std::string& lines) {
    in().Play(eng::ParseInputScript(lines, "pad.txt"));
    Frames(2);
  }
  // Script lines start with a frame number, so this turns an offset into one: with frameCount at
  // 40, At(1) gives "41".
  std::string At(int frame) { return std::to_string(engine->time().frameCount + frame); }
};

TEST_F(ControlsScreenTest, ChoosingAControlBindsTheNextKeyAndTwoActionsOnOneKeyShowRed) {
  OpenControls();
  EXPECT_EQ(Label("ControlsScreen/Jump/Key/Label"), "Space");
  EXPECT_EQ(Label("ControlsScreen/Fire/Key/Label"), "Left Ctrl");
  EXPECT_EQ(Label("ControlsScreen/Left/Pad/Label"), "D-pad left");
  EXPECT_EQ(Label("ControlsScreen/Hint"), "Choose a control to change it.");
  Tap("ControlsScreen/Jump/Key");
  // The dots stand in for the key's name while the screen waits for a press.
  EXPECT_EQ(Label("ControlsScreen/Jump/Key/Label"), "...");
  EXPECT_NE(Label("ControlsScreen/Hint").find("Jump"), std::string::npos) << Label("ControlsScreen/Hint");
  Key(eng::Key::W);
  EXPECT_EQ(Label("ControlsScreen/Jump/Key/Label"), "W");
  EXPECT_EQ(Stored().key(game::ControlAction::Jump), eng::Key::W) << "saved at once";
  // The arrows and Return can be bound too: while a key is awaited they bind, not steer.
  Tap("ControlsScreen/Fire/Key");
  Key(eng::Key::Return);
  EXPECT_EQ(Stored().key(game::ControlAction::Fire), eng::Key::Return);
  // Moves Fire from Return to the W that Jump already holds. The screen accepts the clash and
  // marks both labels, while Left, which shares its key with nobody, keeps its colour.
  Tap("ControlsScreen/Fire/Key");
  Key(eng::Key::W);
  EXPECT_TRUE(Red("ControlsScreen/Jump/Key/Label"));
  EXPECT_TRUE(Red("ControlsScreen/Fire/Key/Label"));
  EXPECT_FALSE(Red("ControlsScreen/Left/Key/Label"));
  EXPECT_EQ(Label("ControlsScreen/Hint"), "Red: one control does two things.");
  Tap("ControlsScreen/Defaults");
  // A default-constructed ControlBindings is the default set, so equality covers each action at
  // once.
  EXPECT_EQ(Stored(), game::ControlBindings{});
  EXPECT_EQ(Label("ControlsScreen/Jump/Key/Label"), "Space");
  EXPECT_FALSE(Red("ControlsScreen/Jump/Key/Label"));
}

TEST_F(ControlsScreenTest, EscapeGivesUpTheWaitThenGoesBackToTheSettings) {
  OpenControls();
  Tap("ControlsScreen/Left/Key");
  Key(eng::Key::Escape);
  EXPECT_TRUE(Shown("ControlsScreen")) << "Escape gave up the wait only";
  EXPECT_EQ(Label("ControlsScreen/Left/Key/Label"), "Left arrow");
  // Escape must be neither bound to Left nor saved as anything else.
  EXPECT_EQ(Stored(), game::ControlBindings{});
  Key(eng::Key::F12);  // the game's own keys are never bound
  Key(eng::Key::Escape);
  EXPECT_FALSE(Shown("ControlsScreen"));
  EXPECT_TRUE(Shown("Settings"));
}

// Keys and buttons read in the player's language; one without a name of its own shows as it is.
TEST_F(ControlsScreenTest, KeyAndButtonNamesAreInTheLanguageOfTheGame) {
  OpenControls("ru");
  EXPECT_EQ(Label("ControlsScreen/Jump/Key/Label"), "Пробел");
  EXPECT_EQ(Label("ControlsScreen/Fire/Key/Label"), "Левый Ctrl");
  EXPECT_EQ(Label("ControlsScreen/Left/Key/Label"), "Стрелка влево");
  EXPECT_EQ(Label("ControlsScreen/Left/Pad/Label"), "Крестовина влево");
  EXPECT_EQ(Label("ControlsScreen/Jump/Pad/Label"), "A");
  Tap("ControlsScreen/Jump/Key");
  Key(eng::Key::F5);
  EXPECT_EQ(Label("ControlsScreen/Jump/Key/Label"), "F5");
  Pad("1 pad connect\n");
  Tap("ControlsScreen/Fire/Pad");
  // Press and release fall in consecutive frames, both inside the two that Pad runs.
  Pad(At(1) + " pad down StickUp\n" + At(2) + " pad up StickUp\n");
  EXPECT_EQ(Label("ControlsScreen/Fire/Pad/Label"), "Стик вверх");
}

// Keys the game's tables do not name show the name the player knows them by, not their code
// ("1073741922" for Keypad 0), in either language.
TEST_F(ControlsScreenTest, AKeyWithoutANameOfTheGamesShowsItsOwnName) {
  OpenControls("ru");
  // The codes are cast from plain numbers; 0x40000062 is the 1073741922 mentioned above, and the
  // label must show a name in its place.
  const struct {
    const char* control;
    eng::Key key;
    const char* label;
  } binds[] = {{"Jump", static_cast<eng::Key>(0x40000062), "Keypad 0"},
               {"Fire", static_cast<eng::Key>(','), ","},
               {"Left", static_cast<eng::Key>(0x4000004A), "Home"}};
  for (const auto& b : binds) {
    Tap(std::string("ControlsScreen/") + b.control + "/Key");
    Key(b.key);
    EXPECT_EQ(Label(std::string("ControlsScreen/") + b.control + "/Key/Label"), b.label);
  }
  // Checked after all three rounds, so it also shows that binding Fire and Left left Jump's key
  // alone.
  EXPECT_EQ(Stored().key(game::ControlAction::Jump), binds[0].key);
}

// The pad's buttons are bound the same way; B, which goes back in menus, binds while awaited.
TEST_F(ControlsScreenTest, APadButtonIsBoundThroughTheScreenAndBIsNoEscapeThen) {
  OpenControls();
  Pad("1 pad connect\n");
  Tap("ControlsScreen/Jump/Pad");
  Pad(At(1) + " pad down B\n" + At(2) + " pad up B\n");
  EXPECT_TRUE(Shown("ControlsScreen"));
  EXPECT_EQ(Stored().button(game::ControlAction::Jump), eng::PadButton::B);
  Tap("ControlsScreen/Fire/Pad");
  // Start is pressed and let go first and must not end the wait. The trigger, pressed in the frame
  // where Start is released, is then the button that gets bound.
  Pad(At(1) + " pad down Start\n" + At(2) + " pad up Start\n" + At(2) + " pad down RightTrigger\n");
  EXPECT_EQ(Stored().button(game::ControlAction::Fire), eng::PadButton::RightTrigger) << "Start is the game's own";
  // Jump is bound to B by now, yet in a menu B still means back once no control is awaited.
  Pad(At(1) + " pad down B\n" + At(2) + " pad up B\n");
  EXPECT_FALSE(Shown("ControlsScreen")) << "B, with nothing awaited, goes back";
}

// A jump rebound on the screen is what the shipped hero obeys after the game is started again.
TEST_F(ControlsScreenTest, ARebindingOnTheScreenSurvivesARestart) {
  OpenControls();
  Tap("ControlsScreen/Jump/Key");
  Key(eng::Key::W);
  // The next engine knows the binding only from what was saved, so the store is written out before
  // the first one is torn down.
  ASSERT_TRUE(engine->store().Flush());
  // Called by hand to end the first run; the test framework calls it again after the test body,
  // for the engine that the second Start makes.
  TearDown();
  Start();
  EnterShippedLevel();
  Frames(30);
  auto* hero = engine->FindFirst<game::Character>();
  ASSERT_NE(hero, nullptr);
  // Space is tried as well as W, since a rebinding that merely added a key would leave the old one
  // jumping.
  for (auto [key, jumps] : {std::pair{eng::Key::Space, false}, std::pair{eng::Key::W, true}}) {
    eng::InputEvent e;
    e.device = eng::InputDevice::Key;
    e.key = key;
    in().Inject(e);
    Frames(1);
    // PressJump is read right after CheckInput has taken in the injected key.
    hero->inp->CheckInput(false);
    EXPECT_EQ(hero->inp->PressJump(), jumps) << eng::KeyName(key);
    // Releases the key before the next round, so that Space is not still held when W is tried.
    e.action = eng::InputAction::Up;
    in().Inject(e);
    Frames(1);
  }
}

TEST_F(ControlsScreenTest, TheTouchLayoutScreenChangesTheLayoutInSteps) {
  Start("en", true);
  OpenMainMenu();
  Tap("MainMenu/Settings");
  Tap("Settings/TouchLayout/Open");
  ASSERT_TRUE(Shown("TouchLayoutScreen"));
  EXPECT_EQ(Label("TouchLayoutScreen/Size/Value"), "100 %");
  // The preview shows the controls as a level would: bigger about the corner each sits by, and
  // as see-through as chosen.
  const eng::Rect back = eng::RectOf(*Find("TouchLayoutScreen/Preview/Back"));
  // These rectangles are taken at 100 %, before any tap, as the base for the 1.6 times comparisons
  // below.
  const eng::Rect pause = eng::RectOf(*Find("TouchLayoutScreen/Preview/Pause"));
  const eng::Rect frame = eng::RectOf(*Find("TouchLayoutScreen/Preview"));
  // Inside the panel, clear of its border (the panel picture's frame is some 25 px wide at the
  // screen's size) and of the steps' buttons beside it.
  const eng::Rect panel = eng::RectOf(*Find("TouchLayoutScreen/Panel"));
  const eng::Rect more = eng::RectOf(*Find("TouchLayoutScreen/Size/More"));
  // 32 px is the border's 25 or so and a few to spare.
  EXPECT_LE(frame.x + frame.w, panel.x + panel.w - 32) << "the preview reaches the panel's right border";
  EXPECT_GE(frame.x, more.x + more.w + 12);
  // More taps than needed: the size must stop at its largest, 160 %, however often More is
  // pressed.
  for (int i = 0; i < 8; ++i) Tap("TouchLayoutScreen/Size/More");
  Tap("TouchLayoutScreen/Opacity/Less");
  const eng::Rect bigBack = eng::RectOf(*Find("TouchLayoutScreen/Preview/Back"));
  const eng::Rect bigPause = eng::RectOf(*Find("TouchLayoutScreen/Preview/Pause"));
  EXPECT_FLOAT_EQ(bigBack.w, back.w * 1.6f);
  // Scaling keeps the left edge fixed, so the gap to it grows too: a button 10 px in from the
  // frame's left ends up 16 px in.
  EXPECT_FLOAT_EQ(bigBack.x, frame.x + (back.x - frame.x) * 1.6f) << "grown from the left edge";
  // The same from below: with the frame's bottom at 200 and the button's at 190, the gap of 10
  // becomes 16 and the button's bottom lands at 184.
  EXPECT_FLOAT_EQ(bigBack.y + bigBack.h, frame.y + frame.h - (frame.y + frame.h - back.y - back.h) * 1.6f)
      << "and from the bottom";
  EXPECT_FLOAT_EQ(bigPause.Center().x, pause.Center().x) << "the pause stays centred";
  // The chosen opacity of 75 % becomes the picture's alpha directly.
  EXPECT_FLOAT_EQ(Find("TouchLayoutScreen/Preview/Jump")->GetComponent<eng::Image>()->color.a, 0.75f);
  Tap("TouchLayoutScreen/Shown/Value");
  EXPECT_EQ(Label("TouchLayoutScreen/Size/Value"), "160 %") << "no bigger than the largest";
  EXPECT_EQ(Label("TouchLayoutScreen/Opacity/Value"), "75 %");
  EXPECT_EQ(Label("TouchLayoutScreen/Shown/Value/Label"), "Off");
  // Switching the controls off hides the buttons in the preview but leaves the preview itself in
  // place.
  EXPECT_FALSE(Find("TouchLayoutScreen/Preview/Jump")->activeInHierarchy());
  EXPECT_TRUE(Find("TouchLayoutScreen/Preview")->activeInHierarchy());
  game::TouchLayout expected;
  expected.size = 160;
  expected.opacity = 75;
  expected.hidden = true;
  // Compares the whole layout, so a field that the taps should not have touched would show too.
  // Back has not been pressed yet: the changes are saved as they are made.
  EXPECT_EQ(game::TouchLayoutStore::Load(engine->store(), engine->log()), expected);
  Tap("TouchLayoutScreen/Back");
  EXPECT_TRUE(Shown("Settings"));
}

// Both screens are in the pause pop-up's settings too, over a level in play.
TEST_F(ControlsScreenTest, TheScreensOpenFromThePausedLevel) {
  Start();
  EnterShippedLevel();
  Key(eng::Key::Escape);
  ASSERT_TRUE(Shown("LevelUI/PopupMenu"));
  for (const char* entry : {"Controls", "TouchLayout"}) {
    SCOPED_TRACE(entry);
    // One word serves for both names: "Controls" is the row in the settings and, with "Screen"
    // added, the screen it opens, which is found outside LevelUI.
    const std::string screen = std::string(entry) + "Screen";
    Tap("LevelUI/PopupMenu/Settings");
    ASSERT_TRUE(Shown("LevelUI/Settings"));
    Tap("LevelUI/Settings/" + std::string(entry) + "/Open");
    EXPECT_TRUE(Shown(screen));
    Tap(screen + "/Back");
    EXPECT_TRUE(Shown("LevelUI/Settings"));
    // Leaves the settings for the pop-up, where the next round starts by tapping Settings again.
    Key(eng::Key::Escape);
  }
}

}  // namespace
}  // namespace ui_test

namespace ui_test {
namespace {

// Both screens drawn in both languages, to be looked at: RIDGERUN_SHOTS=DIR keeps the pictures.
TEST(ControlsScreenShots, BothScreensDrawInBothLanguages) {
  const char* keep = std::getenv("RIDGERUN_SHOTS");
  for (const char* language : {"en", "ru"}) {
    for (const char* screen : {"Controls", "TouchLayout"}) {
      SCOPED_TRACE(std::string(language) + " " + screen);
      // A new folder for each picture, so no saved setting carries over. It is declared before the
      // engine and is therefore removed after the engine is gone.
      testing_support::TempDir data;
      auto engine = testing_support::MakeFullEngine(RIDGERUN_SOURCE_CONTENT, data.path(), 1, language);
      ASSERT_TRUE(engine->LoadSceneNow("Start"));
      ASSERT_TRUE(engine->LoadSceneNow("MainMenu"));
      testing_support::RunFrames(*engine, 1);
      for (eng::GameObject* o : engine->objects()) {
        // The canvas is switched on directly instead of tapping through the menus; asking for a
        // Canvas passes over an object that merely shares the name.
        if (o->name == std::string(screen) + "Screen" && o->GetComponent<eng::Canvas>()) {
          o->GetComponent<eng::Canvas>()->SetEnabled(true);
        }
      }
      testing_support::RunFrames(*engine, 2);
      const std::string file = data.File("shot.png");
      std::string why;
      ASSERT_TRUE(engine->WriteScreenshot(file, why)) << why;
      // Another frame runs before the file is measured, so a picture finished during that frame is
      // counted as well.
      testing_support::RunFrames(*engine, 1);
      // A frame of one flat colour packs into a very small PNG, so the size is a rough sign that
      // something was drawn.
      EXPECT_GT(std::filesystem::file_size(file), 10000u);
      if (keep != nullptr) {
        // The temporary folder goes at the end of the round, so a picture to keep is copied out,
        // for example as Controls_en.png. The target folder must already exist, since copy_file
        // does not make it and throws on failure.
        std::filesystem::copy_file(file, std::string(keep) + "/" + screen + "_" + language + ".png",
                                   std::filesystem::copy_options::overwrite_existing);
      }
    }
  }
}

}  // namespace
}  // namespace ui_test
