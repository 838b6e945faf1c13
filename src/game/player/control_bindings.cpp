/*
 * Names, checks, loads and saves the player's control bindings. Each action has two store entries,
 * one for the key and one for the pad button, and both are validated separately, so one refused
 * value leaves the other intact. Saving writes the full set before it announces the change.
 */
#include "game/player/control_bindings.h"

#include <string>

#include "engine/storage/key_value_store.h"

namespace game {

namespace {
// Kind "key" with Jump gives "bind_key_jump"; changing this format or the action names would
// orphan bindings already stored.
std::string KeyOf(const char* kind, ControlAction action) {
  return std::string("bind_") + kind + "_" + std::string(ControlActionName(action));
}

template <class T>
bool ConflictIn(const std::array<T, kControlActionCount>& bound, ControlAction a) {
  // The action's own slot is skipped, since it would always match itself. With Jump and Fire both
  // on Space, either one reports a conflict.
  const std::size_t i = ControlBindings::Index(a);
  for (std::size_t j = 0; j < bound.size(); ++j) {
    if (j != i && bound[j] == bound[i]) return true;
  }
  return false;
}

void Refuse(eng::Logger& log, const eng::KeyValueStore& store, const std::string& key, int value) {
  WarnStoredValueRefused(log, store, key, value, "is no control the game can bind");
}
}  // namespace

bool ControlBindings::KeyConflicts(ControlAction a) const { return ConflictIn(keys, a); }
bool ControlBindings::ButtonConflicts(ControlAction a) const { return ConflictIn(buttons, a); }

std::string_view ControlActionName(ControlAction action) {
  switch (action) {
    case ControlAction::Left: return "left";
    case ControlAction::Right: return "right";
    case ControlAction::Jump: return "jump";
    case ControlAction::Fire: return "fire";
  }
  return "?";
}

bool BindableKey(eng::Key key) {
  using eng::Key;
  // Zero and negative codes are refused before the reserved keys are compared.
  if (static_cast<std::int32_t>(key) <= 0) return false;
  return key != Key::Escape && key != Key::AppBack && key != Key::F11 && key != Key::F12;
}

bool BindableButton(eng::PadButton button) {
  return button != eng::PadButton::Start && button != eng::PadButton::Guide;
}

ControlBindings ControlBindingStore::Load(const eng::KeyValueStore& store, eng::Logger& log) {
  // Starts from the defaults, so an entry that is absent or refused leaves its default standing.
  ControlBindings bindings;
  for (ControlAction action : kControlActions) {
    const std::string keyName = KeyOf("key", action);
    if (store.Has(keyName)) {
      const int value = store.Get(keyName);
      const auto key = static_cast<eng::Key>(value);
      if (BindableKey(key)) {
        bindings.SetKey(action, key);
      } else {
        Refuse(log, store, keyName, value);
      }
    }
    const std::string padName = KeyOf("pad", action);
    if (store.Has(padName)) {
      const int value = store.Get(padName);
      // The stored number may match no button, so the conversion result is tested before it is
      // dereferenced.
      const auto button = eng::PadButtonFromIndex(value);
      if (button && BindableButton(*button)) {
        bindings.SetButton(action, *button);
      } else {
        Refuse(log, store, padName, value);
      }
    }
  }
  return bindings;
}

void ControlBindingStore::Save(eng::KeyValueStore& store, const ControlBindings& bindings) {
  for (ControlAction action : kControlActions) {
    store.Set(KeyOf("key", action), static_cast<int>(bindings.key(action)));
    store.Set(KeyOf("pad", action), static_cast<int>(bindings.button(action)));
  }
  // Comes after the loop, so whoever reads the store again on this signal finds all the new
  // values.
  TellChanged();
}

}  // namespace game
