#include "engine/core/type_registry.h"

namespace game {

void RegisterUiTypes(eng::TypeRegistry& registry) { (void)registry; }

}  // namespace game
