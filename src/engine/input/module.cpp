#include "engine/app/engine_modules.h"

namespace eng {

void RegisterInputTypes(TypeRegistry&) {}
void InstallInput(Engine&, const AppOptions&) {}

}  // namespace eng
