#include "engine/core/type_registry.h"

namespace game {

void RegisterCombatTypes(eng::TypeRegistry& registry) { (void)registry; }

}  // namespace game
