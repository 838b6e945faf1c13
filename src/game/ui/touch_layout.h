#pragma once
#include "game/core/stored_choice.h"

namespace game {

// How the player wants the on-screen controls: their size and opacity in percent, or hidden.
struct TouchLayout {
  static constexpr int kMinSize = 60;
  static constexpr int kMaxSize = 160;
  static constexpr int kMinOpacity = 20;
  static constexpr int kMaxOpacity = 100;

  int size = 100;
  int opacity = 85;
  bool hidden = false;
  friend bool operator==(const TouchLayout&, const TouchLayout&) = default;
};

// Where a control grows from along one axis, as a share of the view's `length`: its edge when its
// `centre` sits in the outer third, else where it stands.
float TouchPivotShare(float centre, float length);

// The layout kept in the store ("touch_size", "touch_opacity", "touch_hidden"). A value out of
// its range (a damaged store) gives that setting its default, with a warning naming the store
// file and the key.
class TouchLayoutStore : public StoredChoice<TouchLayoutStore> {
 public:
  static TouchLayout Load(const eng::KeyValueStore& store, eng::Logger& log);
  // Writes it and tells the controls of a level in play to follow it.
  static void Save(eng::KeyValueStore& store, const TouchLayout& layout);
};

}  // namespace game
