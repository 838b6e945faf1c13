#pragma once
#include <string>

namespace eng {
class KeyValueStore;
class World;
}  // namespace eng

namespace game {

// The player's choices on the settings screen, kept in the store under keys of their own. The two
// volumes live in the engine's sound settings ("music_volume", "effects_volume").
struct PlayerSettings {
  enum class Language { System = 0, English = 1, Russian = 2 };
  // Unset: the project's choice (and the command line's) stands.
  enum class Renderer { Unset = 0, Auto = 1, Gpu = 2, Software = 3 };

  bool fullscreen = false;
  Language language = Language::System;
  bool screenShake = true;
  Renderer renderer = Renderer::Unset;
  bool speedrunTimer = false;
};

inline constexpr const char* kFullscreenKey = "fullscreen";
inline constexpr const char* kLanguageKey = "language";
inline constexpr const char* kScreenShakeKey = "screen_shake";
inline constexpr const char* kRendererKey = "renderer";
inline constexpr const char* kSpeedrunTimerKey = "speedrun_timer";

// A key that is absent or holds a value no setting has (a damaged or hand-edited store) reads as
// that setting's default.
PlayerSettings ReadPlayerSettings(const eng::KeyValueStore& store);
void WritePlayerSettings(eng::KeyValueStore& store, const PlayerSettings& settings);

// "ru" or "en" when the player picked a language, else empty (the system's stands).
std::string ChosenLanguageCode(PlayerSettings::Language language);
// The command-line name of the renderer ("auto", "gpu", "software"), empty when unset.
std::string RendererName(PlayerSettings::Renderer renderer);

// What takes effect at start-up: fullscreen. (The language is read by the GameManager, the
// renderer before the window opens.)
void ApplyStartSettings(eng::World& engine, const PlayerSettings& settings);

}  // namespace game
