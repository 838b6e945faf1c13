#include "engine/core/type_registry.h"

namespace game {

void RegisterLevelTypes(eng::TypeRegistry& registry) { (void)registry; }

}  // namespace game
