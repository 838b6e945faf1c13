#pragma once
#include <string>

#include "engine/core/ref.h"
#include "game/core/event.h"
#include "game/settings/player_settings.h"
#include "game/ui/my_button.h"

namespace eng {
class Button;
class Canvas;
class Text;
}  // namespace eng

namespace game {

// The settings screen of the main menu and of the pause pop-up. Every change is saved at once and
// applied at once, but the language: the language tables are read once per run, so it applies
// from the next start, and the screen says so. A new renderer opens the window again.
class SettingsScreen : public MyButton {
 public:
  using SettingsChanged = Handler<>;

  eng::Ref<eng::Canvas> _opener;  // the canvas the screen hides while it is open
  eng::Ref<eng::Text> _musicValue;
  eng::Ref<eng::Text> _effectsValue;
  eng::Ref<eng::Text> _fullscreenValue;
  eng::Ref<eng::Text> _languageValue;
  eng::Ref<eng::Text> _shakeValue;
  eng::Ref<eng::Text> _rendererValue;
  eng::Ref<eng::Text> _timerValue;
  eng::Ref<eng::Text> _note;  // says when a change waits for the next start
  eng::Ref<eng::Button> _controlsEntry;
  eng::Ref<eng::Button> _touchLayoutEntry;
  // The input screens the two entries open, by their objects' names; an entry whose screen is
  // not in the scene does not react.
  std::string controlsScreen = "ControlsScreen";
  std::string touchLayoutScreen = "TouchLayoutScreen";
  int volumeStep = 10;

  void Start() override;

  void Open();
  void Close();
  void ChangeMusic(int steps);
  void ChangeEffects(int steps);
  void ToggleFullscreen();
  void NextLanguage();
  void ToggleShake();
  void NextRenderer();
  void ToggleTimer();
  void OpenControls();
  void OpenTouchLayout();

  // Shows the values as they stand.
  void Refresh();

  static void SubscribeChanged(const SettingsChanged& h) { _settingsChanged.Subscribe(h); }
  static void UnsubscribeChanged(const SettingsChanged& h) { _settingsChanged.Unsubscribe(h); }

 private:
  void Save(const PlayerSettings& settings);
  void ShowCanvas(bool shown);
  void OpenScreen(const std::string& name);
  eng::Canvas* ScreenNamed(const std::string& name) const;
  std::string Say(const char* key) const;

  static inline Event<SettingsScreen> _settingsChanged;
};

}  // namespace game
