#include "engine/core/type_registry.h"

namespace game {

void RegisterAudioTypes(eng::TypeRegistry& registry) { (void)registry; }

}  // namespace game
