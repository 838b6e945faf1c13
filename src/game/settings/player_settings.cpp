/*
 * Carries the player's choices between PlayerSettings and the integer values of the key-value
 * store. Reading checks each value by itself, so one bad entry falls back to its default without
 * touching the others. Writing stores flags as 0 or 1 and choices as their enum numbers, which
 * makes those numbers a stored format: renumbering an enum would change the meaning of settings
 * already saved.
 */
#include "game/settings/player_settings.h"

#include "engine/core/world.h"
#include "engine/storage/key_value_store.h"

namespace game {

namespace {
bool ReadFlag(const eng::KeyValueStore& store, const char* key, bool fallback) {
  if (!store.Has(key)) return fallback;
  int v = store.Get(key);
  return v == 0 || v == 1 ? v == 1 : fallback;
}

// Relies on the enum running from 0 to last without gaps. For the renderer last is Software, 3: a
// stored 2 reads as Gpu, while 4 or -1 gives the fallback. A choice added after last needs the
// caller's bound raised too, or it reads back as the default.
template <class E>
E ReadChoice(const eng::KeyValueStore& store, const char* key, E fallback, E last) {
  if (!store.Has(key)) return fallback;
  int v = store.Get(key);
  return v >= 0 && v <= static_cast<int>(last) ? static_cast<E>(v) : fallback;
}
}  // namespace

PlayerSettings ReadPlayerSettings(const eng::KeyValueStore& store) {
  const PlayerSettings defaults;
  PlayerSettings s;
  s.fullscreen = ReadFlag(store, kFullscreenKey, defaults.fullscreen);
  s.language = ReadChoice(store, kLanguageKey, defaults.language, PlayerSettings::Language::Russian);
  s.screenShake = ReadFlag(store, kScreenShakeKey, defaults.screenShake);
  s.renderer = ReadChoice(store, kRendererKey, defaults.renderer, PlayerSettings::Renderer::Software);
  s.speedrunTimer = ReadFlag(store, kSpeedrunTimerKey, defaults.speedrunTimer);
  return s;
}

void WritePlayerSettings(eng::KeyValueStore& store, const PlayerSettings& s) {
  store.Set(kFullscreenKey, s.fullscreen ? 1 : 0);
  store.Set(kLanguageKey, static_cast<int>(s.language));
  store.Set(kScreenShakeKey, s.screenShake ? 1 : 0);
  store.Set(kRendererKey, static_cast<int>(s.renderer));
  store.Set(kSpeedrunTimerKey, s.speedrunTimer ? 1 : 0);
}

std::string ChosenLanguageCode(PlayerSettings::Language language) {
  switch (language) {
    case PlayerSettings::Language::English: return "en";
    case PlayerSettings::Language::Russian: return "ru";
    // Listed by name instead of under a default label, so compilers can warn when a new language
    // has no case.
    case PlayerSettings::Language::System: break;
  }
  return {};
}

std::string RendererName(PlayerSettings::Renderer renderer) {
  switch (renderer) {
    case PlayerSettings::Renderer::Auto: return "auto";
    case PlayerSettings::Renderer::Gpu: return "gpu";
    case PlayerSettings::Renderer::Software: return "software";
    case PlayerSettings::Renderer::Unset: break;
  }
  return {};
}

void ApplyStartSettings(eng::World& engine, const PlayerSettings& settings) {
  engine.display().fullscreen = settings.fullscreen;
}

}  // namespace game
