#include "engine/core/type_registry.h"

namespace game {

void RegisterAdsTypes(eng::TypeRegistry& registry) { (void)registry; }

}  // namespace game
