#include "engine/app/engine_modules.h"

namespace eng {

void RegisterRenderTypes(TypeRegistry&) {}
void InstallRender(Engine&, const AppOptions&) {}

}  // namespace eng
