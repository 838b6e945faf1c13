#pragma once
#include <array>
#include <cstddef>

#include "engine/core/math.h"
#include "game/level/trap.h"

namespace game {

// What the autoplayer sees in one frame: the hero, the ground just ahead, and what the screen
// shows around it. Plain numbers only, so the decisions can be tried on made-up scenes.
struct BotView {
  static constexpr int kProbes = 10;
  static constexpr float kProbeStep = 0.08f;  // probe i looks down at kProbeStep * (i + 1) ahead
  static constexpr float kNoGround = -1000.0f;
  static constexpr std::size_t kMaxThings = 24;

  struct Thing {
    eng::Vec2 position;
    eng::Vec2 velocity;
  };
  struct Beam {
    float x = 0.0f;       // a beam that falls across the path, where it crosses
    float bottom = 0.0f;  // its lowest and highest point
    float top = 0.0f;
    Trap::TrapState state = Trap::TrapState::off;
  };
  template <class T>
  struct List {
    std::array<T, kMaxThings> items{};
    std::size_t count = 0;
    void Add(const T& t) {
      if (count < items.size()) items[count++] = t;
    }
    const T* begin() const { return items.data(); }
    const T* end() const { return items.data() + count; }
  };

  float time = 0.0f;  // game seconds
  eng::Vec2 hero;     // the centre of the hero's box
  eng::Vec2 velocity;
  bool grounded = false;
  float heroHalfHeight = 0.15f;
  float finishX = 0.0f;
  // Height of the ground under each probe ahead (toward the finish), kNoGround where a ray finds
  // none within reach: a gap.
  std::array<float, kProbes> groundAhead{};
  // Distance to something solid ahead at the height of the hero's knees, or a large number.
  float wallAhead = 1000.0f;

  List<Thing> enemies;  // alive, on screen
  List<Thing> shots;    // enemy bullets in flight, on screen
  List<Beam> beams;     // laser traps on screen
  List<Thing> pickups;  // stars and boxes not yet taken, on screen

  float Feet() const { return hero.y - heroHalfHeight; }
  float Direction() const { return finishX >= hero.x ? 1.0f : -1.0f; }
};

}  // namespace game
