/*
 * Connects Tiled maps to the engine: one function describes the tile layer data to the type
 * registry field by field, the other adds a scene reader that turns .tmj files under levels into
 * staged objects.
 */
#include "engine/tiled/tiled_module.h"

#include "engine/core/engine.h"
#include "engine/core/type_builder.h"
#include "engine/tiled/tiled_map_reader.h"
#include "engine/tiled/tilemap_layer.h"

namespace eng {

void RegisterTiledTypes(TypeRegistry& registry) {
  // Elements of TilemapLayer's tilesets field have this type, so a whole layer is described only
  // by both registrations together.
  registry.Struct<TilesetInfo>("TilesetInfo")
      .Field("firstGid", &TilesetInfo::firstGid)
      .Field("tileCount", &TilesetInfo::tileCount)
      .Field("columns", &TilesetInfo::columns)
      .Field("tileWidth", &TilesetInfo::tileWidth)
      .Field("tileHeight", &TilesetInfo::tileHeight)
      .Field("margin", &TilesetInfo::margin)
      .Field("spacing", &TilesetInfo::spacing)
      .Field("image", &TilesetInfo::image)
      .Field("imageWidth", &TilesetInfo::imageWidth)
      .Field("imageHeight", &TilesetInfo::imageHeight);
  registry.Component<TilemapLayer>("TilemapLayer")
      .Field("width", &TilemapLayer::width)
      .Field("height", &TilemapLayer::height)
      .Field("tileSize", &TilemapLayer::tileSize)
      .Field("tiles", &TilemapLayer::tiles)
      .Field("tilesets", &TilemapLayer::tilesets)
      .Field("opacity", &TilemapLayer::opacity)
      .Field("visible", &TilemapLayer::visible)
      .Field("order", &TilemapLayer::order);
}

void InstallTiledLevels(Engine& engine) {
  // The lambda captures nothing and works on the engine handed to it at read time; a ContentError
  // from ReadTiledMap passes straight through.
  engine.AddSceneReader({"levels", ".tmj", [](Engine& e, const std::string& path) { return ReadTiledMap(e, path); }});
}

}  // namespace eng
