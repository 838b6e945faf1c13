/*
 * Hooks for registering UI types and installing the UI, both empty.
 */
#include "engine/app/engine_modules.h"

namespace eng {

void RegisterUiTypes(TypeRegistry&) {}
void InstallUi(Engine&, const AppOptions&) {}

}  // namespace eng
