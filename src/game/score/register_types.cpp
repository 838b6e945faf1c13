#include "engine/core/type_registry.h"

namespace game {

void RegisterScoreTypes(eng::TypeRegistry& registry) { (void)registry; }

}  // namespace game
