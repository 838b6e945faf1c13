#include "engine/core/type_registry.h"

namespace game {

void RegisterPlayerTypes(eng::TypeRegistry& registry) { (void)registry; }

}  // namespace game
