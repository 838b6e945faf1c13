#include "engine/core/type_registry.h"

namespace game {

void RegisterEnemyTypes(eng::TypeRegistry& registry) { (void)registry; }

}  // namespace game
