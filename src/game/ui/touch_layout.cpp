/*
 * Keeps the touch layout as three integers in the key-value store and holds the pivot rule for
 * placing controls. Each value is checked by itself on loading, so a bad one falls back to its
 * default without losing the others.
 */
#include "game/ui/touch_layout.h"

#include <string>

#include "engine/storage/key_value_store.h"

namespace game {

namespace {
constexpr const char* kSize = "touch_size";
constexpr const char* kOpacity = "touch_opacity";
constexpr const char* kHidden = "touch_hidden";

// The stored value when it is within [low, high], else the default.
int Read(const eng::KeyValueStore& store, eng::Logger& log, const char* key, int low, int high, int fallback) {
  if (!store.Has(key)) return fallback;
  const int value = store.Get(key);
  if (value >= low && value <= high) return value;
  WarnStoredValueRefused(log, store, key, value,
                         "is out of its range " + std::to_string(low) + ".." + std::to_string(high));
  return fallback;
}
}  // namespace

// Snaps a control in an outer third to that edge: of a length of 900, centre 200 gives 0, 700
// gives 1, and 450 stays 0.5.
float TouchPivotShare(float centre, float length) {
  const float share = centre / length;
  if (share < 1.0f / 3.0f) return 0.0f;
  if (share > 2.0f / 3.0f) return 1.0f;
  return share;
}

TouchLayout TouchLayoutStore::Load(const eng::KeyValueStore& store, eng::Logger& log) {
  TouchLayout layout;
  layout.size = Read(store, log, kSize, TouchLayout::kMinSize, TouchLayout::kMaxSize, layout.size);
  layout.opacity = Read(store, log, kOpacity, TouchLayout::kMinOpacity, TouchLayout::kMaxOpacity, layout.opacity);
  layout.hidden = Read(store, log, kHidden, 0, 1, layout.hidden ? 1 : 0) == 1;
  return layout;
}

void TouchLayoutStore::Save(eng::KeyValueStore& store, const TouchLayout& layout) {
  store.Set(kSize, layout.size);
  store.Set(kOpacity, layout.opacity);
  store.Set(kHidden, layout.hidden ? 1 : 0);
  // Comes last, because listeners such as TouchControlsLayout::Apply read the store again when
  // told.
  TellChanged();
}

}  // namespace game
