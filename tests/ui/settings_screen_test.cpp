#include "engine/audio/audio_system.h"
#include "engine/storage/key_value_store.h"
#include "engine/ui/text.h"
#include "game/settings/player_settings.h"
#include "ui_fixture.h"

namespace ui_test {
namespace {

class SettingsFlow : public UiTest {
 protected:
  std::string Shown(const std::string& path) const {
    eng::GameObject* o = Find(path);
    EXPECT_NE(o, nullptr) << path;
    return o ? o->GetComponent<eng::Text>()->text : std::string();
  }
  bool Open(const std::string& path) const { return UiTest::Shown(path); }
  eng::KeyValueStore& store() { return engine->store(); }
};

// The main menu's screen: every change is saved and shown at once, the volumes reach the sound,
// Escape and Back go back to the menu.
TEST_F(SettingsFlow, MainMenuScreenSavesAndAppliesEachChange) {
  Start();
  OpenMainMenu();
  Tap("MainMenu/Settings");
  ASSERT_TRUE(Open("Settings"));
  EXPECT_FALSE(Open("MainMenu"));
  EXPECT_EQ(Shown("Settings/Music/Value"), "100 %");
  EXPECT_EQ(Shown("Settings/Title"), "Settings");

  Tap("Settings/Music/Down");
  Tap("Settings/Music/Down");
  Tap("Settings/Effects/Down");
  Tap("Settings/Effects/Up");
  Tap("Settings/Effects/Up");  // already at the top
  auto* audio = engine->system<eng::AudioSystem>();
  EXPECT_EQ(audio->musicVolume(), 80);
  EXPECT_EQ(audio->effectsVolume(), 100);
  EXPECT_EQ(store().Get(eng::kMusicVolumeKey), 80);
  EXPECT_EQ(Shown("Settings/Music/Value"), "80 %");

  Tap("Settings/Fullscreen/Value");
  EXPECT_TRUE(engine->display().fullscreen);
  EXPECT_EQ(store().Get(game::kFullscreenKey), 1);
  EXPECT_EQ(Shown("Settings/Fullscreen/Value/Label"), "On");

  Tap("Settings/Shake/Value");
  Tap("Settings/Timer/Value");
  EXPECT_EQ(store().Get(game::kScreenShakeKey), 0);
  EXPECT_EQ(store().Get(game::kSpeedrunTimerKey), 1);
  EXPECT_EQ(Shown("Settings/Note"), "");  // nothing waits for the next start yet

  Tap("Settings/Language/Value");  // system -> English
  Tap("Settings/Language/Value");  // -> Russian
  EXPECT_EQ(store().Get(game::kLanguageKey), 2);
  EXPECT_EQ(Shown("Settings/Language/Value/Label"), "Русский");
  // The tables are read once per run: the screen stays English and says so.
  EXPECT_EQ(Shown("Settings/Title"), "Settings");
  EXPECT_NE(Shown("Settings/Note"), "");

  Tap("Settings/Renderer/Value");  // automatic -> GPU
  EXPECT_EQ(Shown("Settings/Renderer/Value/Label"), "GPU");
  EXPECT_EQ(game::RendererName(game::ReadPlayerSettings(store()).renderer), "gpu");

  // The input screens are in this scene: their entries react.
  EXPECT_TRUE(Find("Settings/Controls/Open")->GetComponent<eng::Button>()->interactable);
  EXPECT_TRUE(Find("Settings/TouchLayout/Open")->GetComponent<eng::Button>()->interactable);

  Key(eng::Key::Escape);
  EXPECT_FALSE(Open("Settings"));
  EXPECT_TRUE(Open("MainMenu"));
  Tap("MainMenu/Settings");
  Tap("Settings/Back");
  EXPECT_TRUE(Open("MainMenu"));
  EXPECT_EQ(counter->clicks, 15);  // every press clicks, the disabled entries' none
}

// The pause pop-up has the same screen; closing it returns to the pop-up, still paused.
TEST_F(SettingsFlow, PausePopupOpensTheScreenAndGetsBack) {
  Start();
  EnterShippedLevel();
  Key(eng::Key::Escape);
  ASSERT_TRUE(Open("LevelUI/PopupMenu"));
  Tap("LevelUI/PopupMenu/Settings");
  EXPECT_TRUE(Open("LevelUI/Settings"));
  EXPECT_FALSE(Open("LevelUI/PopupMenu"));
  Tap("LevelUI/Settings/Timer/Value");
  EXPECT_EQ(store().Get(game::kSpeedrunTimerKey), 1);
  Key(eng::Key::Escape);
  EXPECT_FALSE(Open("LevelUI/Settings"));
  EXPECT_TRUE(Open("LevelUI/PopupMenu"));
  EXPECT_EQ(engine->time().timeScale, 0.0f);
}

// What was saved holds after a restart: the language the player picked is used from then on
// (over the system's, not over --lang), fullscreen comes back, and the note is gone.
TEST_F(SettingsFlow, ChoicesHoldAfterARestart) {
  Start("en");
  OpenMainMenu();
  Tap("MainMenu/Settings");
  Tap("Settings/Language/Value");
  Tap("Settings/Language/Value");  // Russian
  Tap("Settings/Fullscreen/Value");
  engine->store().Flush();
  engine.reset();

  Start("en");  // the system says English
  EXPECT_TRUE(engine->display().fullscreen);
  EXPECT_EQ(gm()._languageSettings, gm()._rusSettings);
  OpenMainMenu();
  Tap("MainMenu/Settings");
  EXPECT_EQ(Shown("Settings/Title"), "Настройки");
  EXPECT_EQ(Shown("Settings/Note"), "");
}

// F11 (and Alt+Enter) flip fullscreen as the screen's row does, and that is kept for the next start too.
TEST_F(SettingsFlow, FullscreenByTheKeyIsSavedLikeTheScreensChoice) {
  Start("en");
  OpenMainMenu();
  Key(eng::Key::F11);
  EXPECT_TRUE(engine->display().fullscreen);
  EXPECT_EQ(store().Get(game::kFullscreenKey), 1);
  Tap("MainMenu/Settings");
  EXPECT_EQ(Shown("Settings/Fullscreen/Value/Label"), "On");
  engine->store().Flush();
  engine.reset();

  Start("en");
  EXPECT_TRUE(engine->display().fullscreen);
  OpenMainMenu();
  eng::InputEvent alt;
  alt.device = eng::InputDevice::Key;
  alt.key = eng::Key::LeftAlt;
  in().Inject(alt);
  Key(eng::Key::Return);
  EXPECT_FALSE(engine->display().fullscreen);
  EXPECT_EQ(store().Get(game::kFullscreenKey), 0);
}

// A damaged store file is set aside, and every setting is its default; so is every value in a
// readable store that no setting has.
TEST_F(SettingsFlow, DamagedStoreFallsBackToDefaults) {
  data.Write("store.json", "{\"fullscreen\": 1, \"language\": ");
  Start();
  EXPECT_FALSE(engine->display().fullscreen);
  EXPECT_EQ(gm()._languageSettings, gm()._engSettings);
  OpenMainMenu();
  Tap("MainMenu/Settings");
  EXPECT_EQ(Shown("Settings/Fullscreen/Value/Label"), "Off");
  EXPECT_EQ(Shown("Settings/Shake/Value/Label"), "On");
  EXPECT_EQ(Shown("Settings/Renderer/Value/Label"), "Automatic");
  EXPECT_EQ(Shown("Settings/Music/Value"), "100 %");
}

TEST(PlayerSettingsTest, ValuesNoSettingHasReadAsTheDefault) {
  eng::Logger log;
  eng::KeyValueStore store("", log);
  struct Case {
    const char* key;
    int value;
  } cases[] = {{game::kFullscreenKey, 2},   {game::kFullscreenKey, -1}, {game::kLanguageKey, 3},
               {game::kLanguageKey, -7},    {game::kScreenShakeKey, 9}, {game::kRendererKey, 4},
               {game::kSpeedrunTimerKey, 100}};
  const game::PlayerSettings defaults;
  for (const Case& c : cases) {
    store.Set(c.key, c.value);
    game::PlayerSettings s = game::ReadPlayerSettings(store);
    EXPECT_EQ(s.fullscreen, defaults.fullscreen) << c.key << " " << c.value;
    EXPECT_EQ(s.language, defaults.language) << c.key << " " << c.value;
    EXPECT_EQ(s.screenShake, defaults.screenShake) << c.key << " " << c.value;
    EXPECT_EQ(s.renderer, defaults.renderer) << c.key << " " << c.value;
    EXPECT_EQ(s.speedrunTimer, defaults.speedrunTimer) << c.key << " " << c.value;
    store.Delete(c.key);
  }
  // And what the screen writes reads back.
  game::PlayerSettings chosen;
  chosen.fullscreen = true;
  chosen.language = game::PlayerSettings::Language::Russian;
  chosen.screenShake = false;
  chosen.renderer = game::PlayerSettings::Renderer::Software;
  chosen.speedrunTimer = true;
  game::WritePlayerSettings(store, chosen);
  game::PlayerSettings back = game::ReadPlayerSettings(store);
  EXPECT_TRUE(back.fullscreen);
  EXPECT_EQ(back.language, chosen.language);
  EXPECT_FALSE(back.screenShake);
  EXPECT_EQ(back.renderer, chosen.renderer);
  EXPECT_TRUE(back.speedrunTimer);
}

}  // namespace
}  // namespace ui_test
