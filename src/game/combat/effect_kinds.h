#pragma once
#include "game/combat/effect.h"

namespace game {

// The effect kinds differ only in the pool they return to.

// Plays at an opened box's spawn point.
class ItemSpawnEffect : public Effect {
 public:
  void DestroyMe() override;
};

// Plays where a star or a box was picked up.
class TakeItemEffect : public Effect {
 public:
  void DestroyMe() override;
};

// Plays where a bomb hit the ground. Its pool deactivates it and nothing else; a fresh DoEffect
// resets its time before it can count again.
class ExplodeEffect : public Effect {
 public:
  void DestroyMe() override;
};

}  // namespace game
