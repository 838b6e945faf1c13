/*
 * Gives the animation module's registration and installation hooks, both with empty bodies.
 */
#include "engine/app/engine_modules.h"

namespace eng {

void RegisterAnimationTypes(TypeRegistry&) {}
void InstallAnimation(Engine&, const AppOptions&) {}

}  // namespace eng
