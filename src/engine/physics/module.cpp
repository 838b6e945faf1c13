/*
 * Defines the physics module's registration and install functions with empty bodies.
 */
#include "engine/app/engine_modules.h"

namespace eng {

void RegisterPhysicsTypes(TypeRegistry&) {}
void InstallPhysics(Engine&, const AppOptions&) {}

}  // namespace eng
