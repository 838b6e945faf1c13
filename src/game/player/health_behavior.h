#pragma once
#include "engine/core/component.h"

namespace eng {
class TypeRegistry;
}

namespace game {

// What bullets, explosions, traps and the death zone damage. The base only notes the call.
class HealthBehavior : public eng::Component {
 public:
  int Health() const { return health; }
  void SetHealth(int value) { health = value; }

  virtual void TakeDamage(int damage);

 private:
  friend void RegisterHealthTypes(eng::TypeRegistry& registry);
  int health = 0;
};

}  // namespace game
