#include "engine/tiled/tiled_module.h"

namespace eng {

void RegisterTiledTypes(TypeRegistry&) {}
void InstallTiledLevels(Engine&) {}

}  // namespace eng
