/*
 * Turns presses on the settings canvas into changes of the stored player settings, the volumes and
 * the display, then rewrites the value labels. The handlers for stored settings read a fresh
 * PlayerSettings, change one field and pass it to Save, so fields changed elsewhere in the
 * meantime are kept. The two volumes go through the audio system instead. Refresh gathers its
 * values from the store, the audio system and the display. Opening and closing only enable and
 * disable canvases.
 */
#include "game/settings/settings_screen.h"

#include "engine/audio/audio_system.h"
#include "engine/core/world.h"
#include "engine/render/render_system.h"
#include "engine/render/renderer_choice.h"
#include "engine/storage/key_value_store.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "game/core/game_manager.h"

namespace game {

namespace {
using Language = PlayerSettings::Language;
using Renderer = PlayerSettings::Renderer;

// A label that is not assigned is skipped, so a scene may leave a row out.
void SetText(const eng::Ref<eng::Text>& text, const std::string& value) {
  if (text) text->text = value;
}

// What an unset renderer means: the project's setting.
Renderer InEffect(Renderer chosen, const eng::World& engine) {
  // Unset never leaves this function: with nothing chosen and Auto in the project the result is
  // Auto. Callers rely on that when they use the result as a number from 1 to 3.
  if (chosen != Renderer::Unset) return chosen;
  switch (eng::ReadRendererSetting(engine.project())) {
    case eng::RendererChoice::Gpu: return Renderer::Gpu;
    case eng::RendererChoice::Software: return Renderer::Software;
    case eng::RendererChoice::Auto: break;
  }
  return Renderer::Auto;
}
}  // namespace

void SettingsScreen::Start() {
  // An entry is switched off when its screen is missing or has no canvas. This is decided once,
  // here, and not again when the screen opens.
  if (_controlsEntry) _controlsEntry->interactable = ScreenNamed(controlsScreen) != nullptr;
  if (_touchLayoutEntry) _touchLayoutEntry->interactable = ScreenNamed(touchLayoutScreen) != nullptr;
  Refresh();
}

// Without a game manager or a language table the key itself is returned, so the label still shows
// something.
std::string SettingsScreen::Say(const char* key) const {
  GameManager* manager = GameManager::Instance.get();
  if (manager == nullptr || !manager->_languageSettings) return key;
  return std::string(manager->_languageSettings->Named(key));
}

void SettingsScreen::Refresh() {
  const PlayerSettings s = ReadPlayerSettings(engine().store());
  if (auto* audio = engine().system<eng::AudioSystem>()) {
    SetText(_musicValue, std::to_string(audio->musicVolume()) + " %");
    SetText(_effectsValue, std::to_string(audio->effectsVolume()) + " %");
  }
  auto onOff = [this](bool on) { return Say(on ? "settingsOn" : "settingsOff"); };
  // Fullscreen is read from the display and not from the stored settings, because the window can
  // change without a save.
  SetText(_fullscreenValue, onOff(engine().display().fullscreen));
  // Indexed by the number of the language, so the order must follow the enum. A further language
  // needs an entry here and a larger modulus in NextLanguage.
  static constexpr const char* kLanguages[] = {"settingsLanguageSystem", "settingsLanguageEnglish",
                                               "settingsLanguageRussian"};
  SetText(_languageValue, Say(kLanguages[static_cast<int>(s.language)]));
  SetText(_shakeValue, onOff(s.screenShake));
  // The empty first entry fills the slot of Unset, which InEffect never returns.
  static constexpr const char* kRenderers[] = {"", "settingsRendererAuto", "settingsRendererGpu",
                                               "settingsRendererSoftware"};
  SetText(_rendererValue, Say(kRenderers[static_cast<int>(InEffect(s.renderer, engine()))]));
  SetText(_timerValue, onOff(s.speedrunTimer));
  GameManager* manager = GameManager::Instance.get();
  // Compared with the settings the run started with, not with the last choice: going round all
  // three languages back to the first one clears the note again.
  const bool waits = manager != nullptr && s.language != manager->startSettings.language;
  SetText(_note, waits ? Say("settingsNextStart") : std::string());
}

// The write comes first because Refresh, and listeners such as the speedrun timer, read the store
// again.
void SettingsScreen::Save(const PlayerSettings& settings) {
  WritePlayerSettings(engine().store(), settings);
  Refresh();
  _settingsChanged.Raise();
}

void SettingsScreen::ShowCanvas(bool shown) {
  if (auto* canvas = GetComponent<eng::Canvas>()) canvas->SetEnabled(shown);
  // The opener takes the opposite state, so the two canvases are not shown together.
  if (_opener) _opener->SetEnabled(!shown);
}

void SettingsScreen::Open() {
  RaiseClick();
  ShowCanvas(true);
  Refresh();
}

void SettingsScreen::Close() {
  RaiseClick();
  ShowCanvas(false);
}

void SettingsScreen::ChangeMusic(int steps) {
  RaiseClick();
  // The sign of steps gives the direction: at a volume of 70 with a step of 10, -1 asks for 60.
  // The label is then read back from the audio system.
  if (auto* audio = engine().system<eng::AudioSystem>()) audio->SetMusicVolume(audio->musicVolume() + steps * volumeStep);
  Refresh();
  _settingsChanged.Raise();
}

void SettingsScreen::ChangeEffects(int steps) {
  RaiseClick();
  if (auto* audio = engine().system<eng::AudioSystem>()) {
    audio->SetEffectsVolume(audio->effectsVolume() + steps * volumeStep);
  }
  Refresh();
  _settingsChanged.Raise();
}

void SettingsScreen::ToggleFullscreen() {
  RaiseClick();
  PlayerSettings s = ReadPlayerSettings(engine().store());
  // F11 may have changed the window since the last save: the screen follows what is shown.
  s.fullscreen = !engine().display().fullscreen;
  // The display must change before Save, whose Refresh takes the fullscreen label from it.
  engine().display().fullscreen = s.fullscreen;
  Save(s);
}

void SettingsScreen::NextLanguage() {
  RaiseClick();
  PlayerSettings s = ReadPlayerSettings(engine().store());
  // Runs 0, 1, 2 and back to 0.
  s.language = static_cast<Language>((static_cast<int>(s.language) + 1) % 3);
  Save(s);
}

void SettingsScreen::ToggleShake() {
  RaiseClick();
  PlayerSettings s = ReadPlayerSettings(engine().store());
  s.screenShake = !s.screenShake;
  Save(s);
}

void SettingsScreen::NextRenderer() {
  RaiseClick();
  PlayerSettings s = ReadPlayerSettings(engine().store());
  // Auto, GPU, software, and round again; an unset choice starts from what is in effect.
  const int current = static_cast<int>(InEffect(s.renderer, engine()));
  // Auto 1 gives 2, GPU 2 gives 3, and software 3 gives 0 + 1 = 1. The result is never 0, so a
  // press always stores a definite choice.
  s.renderer = static_cast<Renderer>(current % 3 + 1);
  Save(s);
  // The window and every picture are made again before the next frame.
  static constexpr eng::RendererChoice kChoices[] = {eng::RendererChoice::Auto, eng::RendererChoice::Gpu,
                                                     eng::RendererChoice::Software};
  // Less 1 because kChoices begins with Auto, while the stored numbers keep 0 for Unset.
  if (auto* render = engine().system<eng::RenderSystem>()) render->RequestRenderer(kChoices[static_cast<int>(s.renderer) - 1]);
}

void SettingsScreen::ToggleTimer() {
  RaiseClick();
  PlayerSettings s = ReadPlayerSettings(engine().store());
  s.speedrunTimer = !s.speedrunTimer;
  Save(s);
}

eng::Canvas* SettingsScreen::ScreenNamed(const std::string& name) const {
  // An empty name, an absent object and an object without a canvas all give null, so callers need
  // one check.
  eng::GameObject* o = name.empty() ? nullptr : engine().FindObject(name);
  return o != nullptr ? o->GetComponent<eng::Canvas>() : nullptr;
}

void SettingsScreen::OpenScreen(const std::string& name) {
  RaiseClick();
  eng::Canvas* screen = ScreenNamed(name);
  // Leaving before this canvas is hidden keeps the player from ending up with no screen at all.
  if (screen == nullptr) return;
  // ShowCanvas is not used here, as it would bring the opener back beneath the new screen.
  if (auto* canvas = GetComponent<eng::Canvas>()) canvas->SetEnabled(false);
  screen->SetEnabled(true);
}

void SettingsScreen::OpenControls() { OpenScreen(controlsScreen); }
void SettingsScreen::OpenTouchLayout() { OpenScreen(touchLayoutScreen); }

}  // namespace game
