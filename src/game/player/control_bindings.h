#pragma once
#include <array>
#include <cstdint>
#include <string_view>

#include "engine/input/key.h"
#include "engine/input/pad_button.h"
#include "game/core/stored_choice.h"

namespace game {

// What the player can bind: the hero's four controls.
enum class ControlAction : std::uint8_t { Left, Right, Jump, Fire };
constexpr int kControlActionCount = 4;
constexpr std::array<ControlAction, kControlActionCount> kControlActions = {
    ControlAction::Left, ControlAction::Right, ControlAction::Jump, ControlAction::Fire};

// The key and the pad button of each action. The defaults are the keys the game has always had
// (the arrows move, Space jumps, Left Control fires) and the d-pad, A and X. The left stick moves
// as well, whatever the bindings.
struct ControlBindings {
  std::array<eng::Key, kControlActionCount> keys{eng::Key::Left, eng::Key::Right, eng::Key::Space, eng::Key::LeftCtrl};
  std::array<eng::PadButton, kControlActionCount> buttons{eng::PadButton::DPadLeft, eng::PadButton::DPadRight,
                                                          eng::PadButton::A, eng::PadButton::X};

  eng::Key key(ControlAction a) const { return keys[Index(a)]; }
  eng::PadButton button(ControlAction a) const { return buttons[Index(a)]; }
  void SetKey(ControlAction a, eng::Key k) { keys[Index(a)] = k; }
  void SetButton(ControlAction a, eng::PadButton b) { buttons[Index(a)] = b; }
  // Another action has the same key / button.
  bool KeyConflicts(ControlAction a) const;
  bool ButtonConflicts(ControlAction a) const;

  static std::size_t Index(ControlAction a) { return static_cast<std::size_t>(a); }
  friend bool operator==(const ControlBindings&, const ControlBindings&) = default;
};

// "left", "right", "jump", "fire": the store keys and the language table's names use them.
std::string_view ControlActionName(ControlAction action);

// Keys and buttons the game keeps for itself (pause, back, fullscreen, screenshots) are not bound.
bool BindableKey(eng::Key key);
bool BindableButton(eng::PadButton button);

// The bindings kept in the store ("bind_key_ACTION", "bind_pad_ACTION"). A value that is no key
// or button the game can bind (a damaged store) gives that binding its default, with a warning
// naming the store file and the key.
class ControlBindingStore : public StoredChoice<ControlBindingStore> {
 public:
  static ControlBindings Load(const eng::KeyValueStore& store, eng::Logger& log);
  // Writes them and tells every input component to read them again.
  static void Save(eng::KeyValueStore& store, const ControlBindings& bindings);
};

}  // namespace game
