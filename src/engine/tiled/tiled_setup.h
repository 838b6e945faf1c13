#pragma once

namespace eng {

class Engine;
class TypeRegistry;

// Levels are Tiled maps: levels/<name>.tmj is the scene <name>. A map becomes bodies and colliders
// and tile layers, each drawn by a TileLayerRenderer.
void RegisterTiledTypes(TypeRegistry& registry);
void InstallTiled(Engine& engine);

}  // namespace eng
