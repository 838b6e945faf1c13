#pragma once

namespace eng {

class Engine;
class TypeRegistry;

// Levels are Tiled maps: levels/<name>.tmj is the scene <name>.
void RegisterTiledTypes(TypeRegistry& registry);
void InstallTiledLevels(Engine& engine);

}  // namespace eng
