/*
 * Registers the settings screen, the speedrun timer and the named-text component. Fields tie names
 * to data members and operations tie names to methods, such as the toggles and the opening and
 * closing of the screen. None of the fields is marked Required.
 */
#include "engine/content/type_builder.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "game/settings/settings_screen.h"
#include "game/settings/speedrun_timer.h"
#include "game/ui/assign_named_text.h"

namespace game {

void RegisterSettingsTypes(eng::TypeRegistry& registry) {
  using S = SettingsScreen;
  // volumeStep carries a range of 1 to 100, which leaves out a step of zero that would change
  // nothing. A new row on the screen takes two entries here, a Field for its value text and an
  // Operation for its action.
  registry.Component<S>("SettingsScreen")
      .Base<MyButton>()
      .Field("_opener", &S::_opener)
      .Field("_musicValue", &S::_musicValue)
      .Field("_effectsValue", &S::_effectsValue)
      .Field("_fullscreenValue", &S::_fullscreenValue)
      .Field("_languageValue", &S::_languageValue)
      .Field("_shakeValue", &S::_shakeValue)
      .Field("_rendererValue", &S::_rendererValue)
      .Field("_timerValue", &S::_timerValue)
      .Field("_note", &S::_note)
      .Field("_controlsEntry", &S::_controlsEntry)
      .Field("_touchLayoutEntry", &S::_touchLayoutEntry)
      .Field("controlsScreen", &S::controlsScreen)
      .Field("touchLayoutScreen", &S::touchLayoutScreen)
      .Field("volumeStep", &S::volumeStep, eng::Range{1, 100})
      .Operation("Open", &S::Open)
      .Operation("Close", &S::Close)
      .Operation("ChangeMusic", &S::ChangeMusic)
      .Operation("ChangeEffects", &S::ChangeEffects)
      .Operation("ToggleFullscreen", &S::ToggleFullscreen)
      .Operation("NextLanguage", &S::NextLanguage)
      .Operation("ToggleShake", &S::ToggleShake)
      .Operation("NextRenderer", &S::NextRenderer)
      .Operation("ToggleTimer", &S::ToggleTimer)
      .Operation("OpenControls", &S::OpenControls)
      .Operation("OpenTouchLayout", &S::OpenTouchLayout);

  // LevelWatch copies elapsed from the old level's timer into the new one on a reload; it does not
  // copy running, so the new timer keeps its own.
  registry.Component<SpeedrunTimer>("SpeedrunTimer")
      .Field("_clock", &SpeedrunTimer::_clock)
      .Field("_text", &SpeedrunTimer::_text)
      .Field("_resultText", &SpeedrunTimer::_resultText)
      .Field("elapsed", &SpeedrunTimer::elapsed)
      .Field("running", &SpeedrunTimer::running);

  registry.Component<AssignNamedText>("AssignNamedText").Field("key", &AssignNamedText::key);
}

}  // namespace game
