#include "engine/core/type_registry.h"

namespace game {

void RegisterSceneryTypes(eng::TypeRegistry& registry);
void RegisterLevelBuilderTypes(eng::TypeRegistry& registry);

void RegisterLevelTypes(eng::TypeRegistry& registry) {
  RegisterSceneryTypes(registry);
  RegisterLevelBuilderTypes(registry);
}

}  // namespace game
