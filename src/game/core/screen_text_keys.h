#pragma once
#include <string_view>

namespace game {

// The screen texts every language table must hold, as the screens ask for them by name. A missing
// one would show its key on screen. The names of keys and pad buttons ("keyLeft", "padA") may be
// left out: the name scripts use is shown in their place.
inline constexpr std::string_view kScreenTextKeys[] = {
    "settingsTitle", "settingsMusic", "settingsEffects", "settingsFullscreen", "settingsLanguage",
    "settingsShake", "settingsRenderer", "settingsTimer", "settingsControls", "settingsTouchLayout",
    "settingsBack", "settingsOn", "settingsOff", "settingsLanguageSystem", "settingsLanguageEnglish",
    "settingsLanguageRussian", "settingsRendererAuto", "settingsRendererGpu", "settingsRendererSoftware",
    "settingsNextStart", "timerTime", "timerBest", "timerNewBest", "controlsTitle", "controlsKeyboard",
    "controlsGamepad", "controlsLeft", "controlsRight", "controlsJump", "controlsFire", "controlsDefaults",
    "controlsBack", "controlsHint", "controlsPressKey", "controlsPressButton", "controlsConflict",
    "touchTitle", "touchSize", "touchOpacity", "touchShown", "touchNote",
};

}  // namespace game
