/*
 * Gathers the registration functions of the subsystem folders into one call that passes the same
 * registry to each of them. The functions are declared by hand here, so a new subsystem needs both
 * a declaration and a call, and a declaration that has no definition behind it shows up only when
 * the program is linked.
 */
#include "game/register_types.h"

#include "engine/core/type_registry.h"

namespace game {

// One function per subsystem folder, each in that folder's register_types.cpp.
void RegisterCoreTypes(eng::TypeRegistry& registry);
void RegisterPlayerTypes(eng::TypeRegistry& registry);
void RegisterCombatTypes(eng::TypeRegistry& registry);
void RegisterEnemyTypes(eng::TypeRegistry& registry);
void RegisterLevelTypes(eng::TypeRegistry& registry);
void RegisterScoreTypes(eng::TypeRegistry& registry);
void RegisterUiTypes(eng::TypeRegistry& registry);
void RegisterAudioTypes(eng::TypeRegistry& registry);
void RegisterAdsTypes(eng::TypeRegistry& registry);
void RegisterPlayerAnimationTypes(eng::TypeRegistry& registry);
void RegisterBotTypes(eng::TypeRegistry& registry);
void RegisterSettingsTypes(eng::TypeRegistry& registry);

// A function declared above but not called here still compiles, yet its types never reach the
// registry through this call.
void RegisterGameTypes(eng::TypeRegistry& registry) {
  RegisterCoreTypes(registry);
  RegisterPlayerTypes(registry);
  RegisterPlayerAnimationTypes(registry);
  RegisterCombatTypes(registry);
  RegisterEnemyTypes(registry);
  RegisterLevelTypes(registry);
  RegisterScoreTypes(registry);
  RegisterUiTypes(registry);
  RegisterAudioTypes(registry);
  RegisterAdsTypes(registry);
  RegisterBotTypes(registry);
  RegisterSettingsTypes(registry);
}

}  // namespace game
