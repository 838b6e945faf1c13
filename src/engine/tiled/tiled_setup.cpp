#include "engine/tiled/tiled_setup.h"

#include <memory>

#include "engine/content/content_setup.h"
#include "engine/content/scene_files.h"
#include "engine/core/engine.h"
#include "engine/content/type_builder.h"
#include "engine/render/render_system.h"
#include "engine/tiled/tile_layer_renderer.h"
#include "engine/tiled/tiled_map_reader.h"
#include "engine/tiled/tilemap_layer.h"

namespace eng {

namespace {
void AddRenderer(GameObject& o) {
  if (o.GetComponent<TilemapLayer>() != nullptr && o.GetComponent<TileLayerRenderer>() == nullptr)
    o.AddComponent<TileLayerRenderer>();
}

// Given while the scene is read, so the drawing area makes the tilesets' textures with the rest
// of the scene's pictures, before its first frame.
void AddRenderersInTree(GameObject& o) {
  AddRenderer(o);
  for (GameObject* child : o.children()) AddRenderersInTree(*child);
}

// Tile layers of a freshly loaded scene get their renderer here, so every map draws (when
// anything draws at all).
class TileLayerDrawing : public Subsystem {
 public:
  void JoinFrame(Engine& engine) {
    engine.Listen<SceneLoaded>([this, &engine](SceneLoaded&) { AddRenderers(engine); });
  }

  void AddRenderers(Engine& engine) {
    if (engine.system<RenderSystem>() == nullptr) return;
    for (std::size_t i = 0; i < engine.objects().size(); ++i) AddRenderer(*engine.objects()[i]);
  }
};

}  // namespace

void RegisterTiledTypes(TypeRegistry& registry) {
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
  registry.Component<TileLayerRenderer>("TileLayerRenderer")
      .Base<Renderer>()
      .Field("color", &TileLayerRenderer::color)
      .Field("useLayerOrder", &TileLayerRenderer::useLayerOrder);
}

void InstallTiled(Engine& engine) {
  SceneFilesOf(engine).AddReader(
      {"levels", ".tmj", [](Engine& e, const std::string& path) { return ReadTiledMap(e, path); }});
  // Before the drawing area's check, which reads the pictures of what the scene holds.
  SceneFilesOf(engine).AddReadCheck([&engine](const std::string&, const std::vector<GameObject*>& roots) {
    if (engine.system<RenderSystem>() == nullptr) return;
    for (GameObject* root : roots) AddRenderersInTree(*root);
  });
  engine.AddSystem(std::make_unique<TileLayerDrawing>());
}

}  // namespace eng
