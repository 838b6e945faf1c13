#include "game/register_types.h"

#include "engine/core/type_registry.h"

namespace game {

void RegisterGameTypes(eng::TypeRegistry&) {}

}  // namespace game
