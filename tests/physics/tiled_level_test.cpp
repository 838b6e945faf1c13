/*
 * Checks that Tiled maps load as scenes, first with small maps written to a temporary folder and
 * then with the shipped levels. A good map is built as JSON, and tests change one part of it
 * before saving and loading it, to check placement, layer order or the error for a bad map. Tile
 * merging is also tested alone, on plain cell arrays. The shipped levels are loaded, edited in
 * copies to provoke refusals, and re-exported through Tiled when it is installed, to compare both
 * versions object by object.
 */
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <filesystem>
#include <functional>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/app/app_options.h"
#include "engine/app/engine_modules.h"
#include "engine/content/content_files.h"
#include "engine/core/engine.h"
#include "engine/content/project_settings.h"
#include "engine/content/type_builder.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/composite_box_collider_2d.h"
#include "engine/physics/physics_setup.h"
#include "engine/tiled/tiled_setup.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/tiled/tile_rect_merge.h"
#include "engine/tiled/tilemap_layer.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"
#include "support/test_engine.h"

namespace physics_test {
namespace {

using nlohmann::json;

// Registered with the engine in SetUp, so that a map can create it by name and set its field
// through a property.
struct ZoneMarker : eng::Component {
  int strength = 0;
};

// Tiled stores a custom property as an object with name, type and value; the value is moved in,
// whatever JSON kind it has.
json Prop(const std::string& name, const std::string& type, json value) {
  return {{"name", name}, {"type", type}, {"value", std::move(value)}};
}

// A 4 x 3 map: a full bottom row and one block above its right end; a crate and a zone.
json GoodMap() {
  // The properties cover four ways to name a target: component and field, a bare field looked up
  // among the object's components, a path to a child's component, and the object's own tag. The
  // size is a JSON array held in a string.
  json crate = {{"id", 7},       {"name", "thing"}, {"type", "crate"}, {"point", true}, {"x", 64},
                {"y", 64},       {"width", 0},      {"height", 0},     {"rotation", 0}, {"visible", true},
                {"properties", {Prop("Rigidbody2D.mass", "float", 3.5), Prop("gravityScale", "float", 0.5),
                                Prop("isTrigger", "bool", true), Prop("Lid/BoxCollider2D.size", "string", "[0.5, 0.25]"),
                                Prop("tag", "string", "Enemy")}}};
  // With no type there is no template; the components property says what to build. The rectangle
  // covers the bottom row, pixels 128 to 192 from the top.
  json zone = {{"id", 8},  {"name", "pit"}, {"type", ""},  {"x", 0},          {"y", 128},      {"width", 256},
               {"height", 64}, {"rotation", 0}, {"visible", true},
               {"properties", {Prop("components", "string", "ZoneMarker"), Prop("ZoneMarker.strength", "int", 9),
                               Prop("tag", "string", "DeadZone")}}};
  // Tile data runs row by row from the top, so index 7 is column 3 of row 1, and the last four
  // cells are the floor. The last cell has the top bit set, which Tiled uses as a flip flag, over
  // tile id 1. The tests address layers, objects and properties by index, so their order here
  // matters.
  return {{"type", "map"},
          {"version", "1.8"},
          {"tiledversion", "1.8.2"},
          {"orientation", "orthogonal"},
          {"renderorder", "right-down"},
          {"infinite", false},
          {"width", 4},
          {"height", 3},
          {"tilewidth", 64},
          {"tileheight", 64},
          {"nextlayerid", 3},
          {"nextobjectid", 9},
          {"properties", {Prop("baseScene", "string", "base")}},
          {"tilesets", {{{"firstgid", 1}, {"source", "tiles.tsj"}}}},
          {"layers",
           {{{"type", "tilelayer"}, {"id", 1}, {"name", "Ground"}, {"width", 4}, {"height", 3}, {"x", 0}, {"y", 0},
             {"opacity", 1}, {"visible", true}, {"data", {0, 0, 0, 0, 0, 0, 0, 2, 1, 1, 1, 0x80000001u}}},
            {{"type", "objectgroup"}, {"id", 2}, {"name", "Things"}, {"draworder", "topdown"}, {"x", 0}, {"y", 0},
             {"opacity", 1}, {"visible", true}, {"objects", {crate, zone}}}}}};
}

class TiledLevelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Layer and tag names used by the maps must be listed here, or loading is refused.
    dir_.Write("content/project.json", R"({
      "tags": ["Untagged", "Ground", "Enemy", "DeadZone"],
      "layers": ["Default", "Ground", "Trigger"],
      "physics": {"gravity": [0, -10]}})");
    // Plain text will do, since a level load needs the image's path and not its pixels.
    dir_.Write("content/art/tiles.png", "not read by the level loader");
    // Collision layer and tag are set on the tileset, so a tile layer without properties of its
    // own takes them from here. The image path is relative to this file's folder.
    dir_.Write("content/levels/tiles.tsj", json({{"type", "tileset"}, {"name", "tiles"}, {"image", "../art/tiles.png"},
                                                 {"imagewidth", 128}, {"imageheight", 64}, {"columns", 2},
                                                 {"tilecount", 2}, {"tilewidth", 64}, {"tileheight", 64},
                                                 {"properties", {Prop("collisionLayer", "string", "Ground"),
                                                                 Prop("tag", "string", "Ground")}}})
                                               .dump());
    // The template's mass of 1.0 and its box sizes differ from the map's values, so an override
    // that is not applied shows up.
    dir_.Write("content/templates/crate.json", R"({"object": {"name": "Crate", "components": [
        {"type": "Rigidbody2D", "mass": 1.0},
        {"type": "BoxCollider2D", "size": [0.2, 0.2]}],
      "children": [{"name": "Lid", "position": [0, 0.2], "components": [{"type": "BoxCollider2D"}]}]}})");
    dir_.Write("content/scenes/base.json", R"({"objects": [{"name": "Controller"}]})");
    dir_.Write("content/levels/good.tmj", GoodMap().dump());
    // The content folder is complete before the engine is made from it, and the component type,
    // physics and map loading are registered before any scene is loaded.
    engine_ = testing_support::MakeEngine(dir_.File("content"));
    engine_->types().Component<ZoneMarker>("ZoneMarker").Field("strength", &ZoneMarker::strength);
    eng::InstallPhysics(*engine_);
    eng::InstallTiled(*engine_);
  }

  // Names in scene order, so comparing two lists finds lost, added and reordered objects.
  std::vector<std::string> ObjectNames() const {
    std::vector<std::string> names;
    for (const eng::GameObject* o : engine_->objects()) names.push_back(o->name);
    return names;
  }

  // Declared before the engine, so it is destroyed after it and the folder stays in place while
  // the engine lives.
  testing_support::TempDir dir_;
  std::unique_ptr<eng::Engine> engine_;
};

TEST_F(TiledLevelTest, APropertyVariantAppliesOnlyWithTheTouchControls) {
  json map = GoodMap();
  // Added next to the plain property of the same field, which gives 9; the variant must win with
  // touch on and be skipped, not refused, with touch off.
  map["layers"][1]["objects"][1]["properties"].push_back(Prop("ZoneMarker.strength@touch", "int", 3));
  dir_.Write("content/levels/variant.tmj", map.dump());
  for (bool touch : {false, true}) {
    // Set before the load, because the properties are applied while the scene is built. The same
    // file gives 9 and then 3.
    engine_->content().variants().touch = touch;
    std::string error;
    ASSERT_TRUE(engine_->LoadSceneNow("variant", &error)) << error;
    eng::GameObject* pit = engine_->FindObject("pit");
    ASSERT_NE(pit, nullptr);
    EXPECT_EQ(pit->GetComponent<ZoneMarker>()->strength, touch ? 3 : 9);
  }
}

// Follows one map through every kind of result: base scene objects, a tile layer with merged
// colliders, a template with overridden fields, and a zone built from its components property. Map
// pixels become units at 0.32 per 64-pixel tile, and y turns from down to up with 0 at the map's
// bottom.
TEST_F(TiledLevelTest, AGoodMapBecomesTilesMergedGroundTemplatesAndZones) {
  std::string error;
  ASSERT_TRUE(engine_->LoadSceneNow("good", &error)) << error;
  EXPECT_EQ(engine_->activeScene(), "good");
  ASSERT_FALSE(engine_->objects().empty());
  EXPECT_EQ(engine_->objects().front()->name, "Controller") << "the base scene comes first";
  const auto& project = engine_->project();

  eng::GameObject* ground = engine_->FindObject("Ground");
  ASSERT_NE(ground, nullptr);
  auto* tiles = ground->GetComponent<eng::TilemapLayer>();
  ASSERT_NE(tiles, nullptr);
  EXPECT_EQ(tiles->width, 4);
  EXPECT_EQ(tiles->height, 3);
  EXPECT_FLOAT_EQ(tiles->tileSize.x, 0.32f);
  // Cells are addressed by column and then row, with row 0 at the top of the map.
  EXPECT_EQ(tiles->GidAt(3, 1), 2u);
  // The cell's raw value carries a flip flag; the id must come back without it, or the tile would
  // be looked up in no tileset.
  EXPECT_EQ(tiles->GidAt(3, 2), 1u);
  EXPECT_EQ(tiles->RawAt(3, 2), 0x80000001u) << "flip flags are kept for drawing";
  ASSERT_EQ(tiles->tilesets.size(), 1u);
  // The path ../art/tiles.png in levels/tiles.tsj is resolved to one relative to the content
  // folder.
  EXPECT_EQ(tiles->tilesets[0].image, "art/tiles.png");
  EXPECT_EQ(ground->tag(), project.TagIndex("Ground"));
  EXPECT_EQ(ground->layer(), project.LayerIndex("Ground"));
  auto* solid = ground->GetComponent<eng::CompositeBoxCollider2D>();
  ASSERT_NE(solid, nullptr);
  // Five solid cells become two boxes, the single block first because its row is higher.
  ASSERT_EQ(solid->boxes.size(), 2u);
  // Column 3 has its centre at 3.5 * 0.32 = 1.12. Row 1 of 3 is the middle one, so its centre is
  // 1.5 * 0.32 = 0.48 above the bottom.
  EXPECT_NEAR(solid->boxes[0].center.x, 1.12f, 1e-5f);
  EXPECT_NEAR(solid->boxes[0].center.y, 0.48f, 1e-5f);
  // The floor is 4 tiles wide: 4 * 0.32 = 1.28, with its centre at 0.64.
  EXPECT_NEAR(solid->boxes[1].center.x, 0.64f, 1e-5f);
  EXPECT_NEAR(solid->boxes[1].size.x, 1.28f, 1e-5f);

  auto& physics = *engine_->system<eng::PhysicsWorld>();
  // Cast down through column 0, where there is nothing but the floor, whose top is one tile up at
  // 0.32. No frame has run, so the colliders must be ready once the load returns.
  auto hit = physics.Raycast({0.1f, 2.0f}, {0.0f, -1.0f}, 5.0f, eng::LayerMask::Of(project.LayerIndex("Ground")));
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit.point.y, 0.32f, 1e-4f);
  EXPECT_TRUE(hit.collider->gameObject().CompareTag(project.TagIndex("Ground")));

  eng::GameObject* crate = engine_->FindObject("thing");
  ASSERT_NE(crate, nullptr);
  EXPECT_NEAR(crate->position().x, 0.32f, 1e-5f);
  // The point is 64 pixels from the top of a map 192 pixels high, so 128 pixels or two tiles from
  // the bottom: 0.64.
  EXPECT_NEAR(crate->position().y, 0.64f, 1e-5f);
  EXPECT_EQ(crate->tag(), project.TagIndex("Enemy"));
  auto* rb = crate->GetComponent<eng::Rigidbody2D>();
  EXPECT_FLOAT_EQ(rb->mass, 3.5f);
  EXPECT_FLOAT_EQ(rb->gravityScale, 0.5f);
  EXPECT_TRUE(crate->GetComponent<eng::BoxCollider2D>()->isTrigger);
  // The value was a string, yet it must arrive as a two-number size on the child and leave the
  // root's collider alone.
  auto* lid = crate->FindChild("Lid")->GetComponent<eng::BoxCollider2D>();
  EXPECT_FLOAT_EQ(lid->size.x, 0.5f);
  EXPECT_FLOAT_EQ(lid->size.y, 0.25f);

  eng::GameObject* pit = engine_->FindObject("pit");
  ASSERT_NE(pit, nullptr);
  EXPECT_EQ(pit->GetComponent<ZoneMarker>()->strength, 9);
  // The map names no layer for this object and no collider; a zone gets the Trigger layer and a
  // trigger box of its rectangle's size.
  EXPECT_EQ(pit->layer(), project.LayerIndex("Trigger"));
  EXPECT_EQ(pit->tag(), project.TagIndex("DeadZone"));
  auto* area = pit->GetComponent<eng::BoxCollider2D>();
  ASSERT_NE(area, nullptr);
  EXPECT_TRUE(area->isTrigger);
  EXPECT_NEAR(area->size.x, 1.28f, 1e-5f);
  // Position is the rectangle's centre: 160 pixels from the top is 32 from the bottom, or 0.16.
  EXPECT_NEAR(pit->position().y, 0.16f, 1e-5f);
}

// Tiled turns an object about its anchor (upper-left, lower-left for tile objects), not its centre.
TEST_F(TiledLevelTest, ARotatedObjectSitsWhereTiledShowsIt) {
  json map = GoodMap();
  json& crate = map["layers"][1]["objects"][0];
  // A point has no size; without the flag the object is a tile of 64 by 64 pixels.
  crate.erase("point");
  // Having a gid makes this a tile object, anchored at its lower-left corner. Its template type
  // and properties stay as they were.
  crate.update({{"gid", 1}, {"x", 0}, {"y", 192}, {"width", 64}, {"height", 64}, {"rotation", 90}});
  map["layers"][1]["objects"][1].update({{"x", 256}, {"y", 0}, {"width", 256}, {"height", 64}, {"rotation", 90}});
  dir_.Write("content/levels/turned.tmj", map.dump());
  std::string error;
  ASSERT_TRUE(engine_->LoadSceneNow("turned", &error)) << error;
  // The tile covers x 0..64, y 192..256 in Tiled's pixels; the zone x 192..256, y 0..256.
  eng::GameObject* thing = engine_->FindObject("thing");
  ASSERT_NE(thing, nullptr);
  // The tile's centre is at pixel (32, 224): x is 0.16, and y is 32 pixels below the map's bottom,
  // so -0.16.
  EXPECT_NEAR(thing->position().x, 0.16f, 1e-5f);
  EXPECT_NEAR(thing->position().y, -0.16f, 1e-5f);
  // Tiled counts degrees clockwise and the engine counterclockwise, so the sign changes.
  EXPECT_FLOAT_EQ(thing->rotation(), -90.0f);
  eng::GameObject* pit = engine_->FindObject("pit");
  ASSERT_NE(pit, nullptr);
  // The zone's centre is at pixel (224, 128), which is 3.5 tiles across and one tile above the
  // bottom.
  EXPECT_NEAR(pit->position().x, 1.12f, 1e-5f);
  EXPECT_NEAR(pit->position().y, 0.32f, 1e-5f);
  EXPECT_FLOAT_EQ(pit->rotation(), -90.0f);
}

TEST_F(TiledLevelTest, TileLayersInGroupsKeepTheirPlaceInTheMap) {
  json map = GoodMap();
  // Twelve zeros match the 4 by 3 size; a list of another length is refused.
  auto empty = [](const char* name) {
    return json{{"type", "tilelayer"}, {"name", name}, {"width", 4}, {"height", 3}, {"data", std::vector<int>(12, 0)}};
  };
  json group = {{"type", "group"}, {"name", "Middle"}, {"layers", {empty("Back")}}};
  // Places the group between the ground and the object layer, so its inner layer has to be
  // numbered before Front.
  map["layers"].insert(map["layers"].begin() + 1, group);
  map["layers"].push_back(empty("Front"));
  dir_.Write("content/levels/grouped.tmj", map.dump());
  std::string error;
  ASSERT_TRUE(engine_->LoadSceneNow("grouped", &error)) << error;
  // Numbers count tile layers in reading order, through groups: Ground 0, Back 1, Front 2. The
  // object layer between the last two takes no number.
  int order = 0;
  for (const char* name : {"Ground", "Back", "Front"}) {
    SCOPED_TRACE(name);
    eng::GameObject* o = engine_->FindObject(name);
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->GetComponent<eng::TilemapLayer>()->order, order++);
  }
}

// One way to spoil the good map and the error it must cause. The object is left empty when the
// fault belongs to the map itself; the message is a fragment of the full text.
struct BadMap {
  const char* what;
  std::function<void(json&)> damage;
  std::string object;
  std::string field;
  std::string message;
};

// Returns a reference into the map, so an edit through it changes what is saved.
json& Crate(json& m) { return m["layers"][1]["objects"][0]; }

TEST_F(TiledLevelTest, BadMapsAreRefusedWithTheFileObjectAndField) {
  // A good scene is loaded first, so the loop can check that a refused load leaves it running
  // untouched.
  ASSERT_TRUE(engine_->LoadSceneNow("good"));
  const std::vector<std::string> before = ObjectNames();
  testing_support::LogCapture log(engine_->log());
  // Each case breaks one thing, so the error can be traced to it. The numbers past int are chosen
  // to look valid when cut to 32 bits: 4294967303 would become 7, the crate's own id, and
  // 4294967298 would become 2, the right tile count.
  const BadMap cases[] = {
      {"unknown template", [](json& m) { Crate(m)["type"] = "nosuch"; }, "thing (id 7)", "type",
       "unknown template 'nosuch'"},
      {"template path", [](json& m) { Crate(m)["type"] = "../scenes/base"; }, "thing (id 7)", "type",
       "not a plain template name"},
      {"type saved as a newer Tiled's class",
       [](json& m) {
         // The value has to be copied before the old key is erased.
         Crate(m)["class"] = Crate(m)["type"];
         Crate(m).erase("type");
       },
       "thing (id 7)", "class", "save the map for Tiled 1.8"},
      {"wrong kind", [](json& m) { Crate(m)["properties"][0] = Prop("Rigidbody2D.mass", "string", "heavy"); },
       "thing (id 7)", "Rigidbody2D.mass", "expected a number"},
      {"unknown field", [](json& m) { Crate(m)["properties"][0] = Prop("Rigidbody2D.weight", "float", 1.0); },
       "thing (id 7)", "Rigidbody2D.weight", "no field 'weight'"},
      {"field of no component", [](json& m) { Crate(m)["properties"][0] = Prop("speed", "float", 1.0); },
       "thing (id 7)", "speed", "no component of 'thing' has a field 'speed'"},
      {"unknown zone component", [](json& m) { m["layers"][1]["objects"][1]["properties"][0]["value"] = "Nope"; },
       "pit (id 8)", "components", "unknown component type 'Nope'"},
      {"file property out of content",
       [](json& m) { Crate(m)["properties"][0] = Prop("Rigidbody2D.mass", "file", "../../../etc/passwd"); },
       "thing (id 7)", "Rigidbody2D.mass", "leaves the content folder"},
      {"object id past int",
       [](json& m) { Crate(m)["properties"][0] = Prop("Rigidbody2D.mass", "object", 4294967303ll); }, "thing (id 7)",
       "Rigidbody2D.mass", "expected an object id"},
      {"missing tileset", [](json& m) { m["tilesets"][0]["source"] = "gone.tsj"; }, "tileset 0", "source",
       "tileset file 'levels/gone.tsj' is missing"},
      {"tileset out of content", [](json& m) { m["tilesets"][0]["source"] = "../../x.tsj"; }, "tileset 0", "source",
       "leaves the content folder"},
      {"absolute tileset", [](json& m) { m["tilesets"][0]["source"] = "/etc/x.tsj"; }, "tileset 0", "source",
       "must be relative"},
      {"tile of no tileset", [](json& m) { m["layers"][0]["data"][0] = 5; }, "layer Ground", "data[0]",
       "tile id 5 is in no tileset"},
      {"tileset at the end of the ids", [](json& m) { m["tilesets"][0]["firstgid"] = 2147483647; }, "layer Ground",
       "data[7]", "tile id 2 is in no tileset"},
      {"tile count past int",
       [](json& m) {
         // Replaces the reference to a tileset file with a tileset written inside the map, so that
         // tilecount is read from the map itself.
         m["tilesets"][0] = {{"firstgid", 1}, {"image", "../art/tiles.png"}, {"columns", 2},
                             {"tilewidth", 64}, {"tileheight", 64}, {"tilecount", 4294967298ll}};
       },
       "tileset 0", "tilecount", "expected an integer"},
      {"short tile data", [](json& m) { m["layers"][0]["data"].erase(0); }, "layer Ground", "data",
       "expected 12 tile ids"},
      {"unknown collision layer",
       [](json& m) { m["layers"][0]["properties"] = {Prop("collisionLayer", "string", "Lava")}; }, "layer Ground",
       "collisionLayer", "unknown layer 'Lava'"},
      {"missing base scene", [](json& m) { m["properties"][0]["value"] = "nope"; }, "", "baseScene",
       "no base scene scenes/nope.json"},
      {"unknown map property", [](json& m) { m["properties"].push_back(Prop("music", "string", "x")); }, "", "music",
       "unknown map property"},
      {"infinite map", [](json& m) { m["infinite"] = true; }, "", "infinite", "not supported"},
  };
  for (const BadMap& c : cases) {
    SCOPED_TRACE(c.what);
    // Built anew for each case, so one case's damage does not reach the next.
    json map = GoodMap();
    c.damage(map);
    // The same file name is written each time, so the loader has to read the file again on each
    // load.
    dir_.Write("content/levels/bad.tmj", map.dump());
    std::string error;
    EXPECT_FALSE(engine_->LoadSceneNow("bad", &error));
    // The error must give the file, the object where there is one, the field, the reason and the
    // scene, so that an author can find the fault in Tiled.
    EXPECT_NE(error.find("levels/bad.tmj"), std::string::npos) << error;
    if (!c.object.empty()) {
      EXPECT_NE(error.find("object '" + c.object + "'"), std::string::npos) << error;
    }
    EXPECT_NE(error.find("field '" + c.field + "'"), std::string::npos) << error;
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
    EXPECT_NE(error.find("scene 'bad' refused"), std::string::npos) << error;
    // The log must hold the same text that the caller gets.
    EXPECT_TRUE(log.Contains(error));
    EXPECT_EQ(engine_->activeScene(), "good");
    EXPECT_EQ(ObjectNames(), before) << "nothing of the bad map is left, nothing of the good one lost";
  }
}

// Cells are given row by row from the top, and a box is column, row, width and height in cells.
// Boxes come out in order of their top row, then from the left.
TEST(TileMergeTest, SolidCellsBecomeFewBoxes) {
  struct Case {
    std::vector<int> cells;
    int width;
    int height;
    std::vector<eng::TileRect> boxes;
  };
  // In the step, the upper run covers column 1 and the floor columns 0 and 1, so they are not
  // joined. Around the gap, both rows have the same runs, at columns 0 and 2, and each pair joins
  // into a box two cells high. The flagged cell is negative as an int, so solid has to mean
  // non-zero rather than above zero.
  const Case cases[] = {
      {{0, 0, 0, 0}, 2, 2, {}},
      {{1, 1, 1, 1}, 2, 2, {{0, 0, 2, 2}}},
      // A step: the upper run is its own box, the floor one box under both.
      {{0, 1, 1, 1}, 2, 2, {{1, 0, 1, 1}, {0, 1, 2, 1}}},
      // A gap splits the floor; the sides stay whole blocks.
      {{1, 0, 1, 1, 0, 1}, 3, 2, {{0, 0, 1, 2}, {2, 0, 1, 2}}},
      // Flip flags are solid tiles too.
      {{static_cast<int>(0x80000001u), 3}, 2, 1, {{0, 0, 2, 1}}},
  };
  for (const Case& c : cases) EXPECT_EQ(eng::MergeSolidTiles(c.cells, c.width, c.height), c.boxes);
}

// The shipped levels: our loader proves them right, Tiled proves it can open them.
class ShippedLevelTest : public ::testing::Test {
 protected:
  // Names without the extension, as LoadSceneNow takes them. The filter leaves out other files,
  // such as tilesets, and sorting is needed because a directory is listed in no fixed order.
  static std::vector<std::string> Levels() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(RIDGERUN_SOURCE_CONTENT) + "/levels")) {
      if (entry.path().extension() == ".tmj") names.push_back(entry.path().stem().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }
};

TEST_F(ShippedLevelTest, EveryLevelLoads) {
  auto names = Levels();
  // Without this an empty folder would pass, as the loop would have nothing to check.
  ASSERT_FALSE(names.empty());
  for (const std::string& name : names) {
    // A new engine per level keeps one level's objects and errors out of the next, and the loop
    // goes on after a failure so that one run reports all bad levels.
    auto engine = testing_support::MakeFullEngine(RIDGERUN_SOURCE_CONTENT);
    std::string error;
    EXPECT_TRUE(engine->LoadSceneNow(name, &error)) << name << ": " << error;
  }
}

TEST_F(ShippedLevelTest, TheTestLevelHasGroundAGapAStepAndAWall) {
  auto engine = testing_support::MakeFullEngine(RIDGERUN_SOURCE_CONTENT);
  std::string error;
  ASSERT_TRUE(engine->LoadSceneNow("test_level", &error)) << error;
  auto& physics = *engine->system<eng::PhysicsWorld>();
  const auto& project = engine->project();
  auto solid = eng::LayerMask::Named(project, {"Ground"});
  // Starts at 3.5 and reaches down to -1.5, past the map's bottom at 0, so a miss means that the
  // column has no ground.
  auto down = [&](float x) { return physics.Raycast({x, 3.5f}, {0.0f, -1.0f}, 5.0f, solid); };
  const float tile = 0.32f;
  auto ground = down(1.0f);
  ASSERT_TRUE(ground);
  // The ground is three tiles high here: 3 * 0.32 = 0.96.
  EXPECT_NEAR(ground.point.y, 3 * tile, 1e-4f);
  EXPECT_TRUE(ground.collider->gameObject().CompareTag(project.TagIndex("Ground")));
  // The half aims at the middle of column 21, away from the edges of its neighbours.
  EXPECT_FALSE(down(21.5f * tile)) << "the gap";
  auto step = down(33.0f * tile);
  ASSERT_TRUE(step);
  EXPECT_NEAR(step.point.y, 5 * tile, 1e-4f);
  // At height 1.2 the ray passes above the 0.96 ground. From x 15 it can reach 25, well past the
  // wall's face at 60 * 0.32 = 19.2.
  auto wall = physics.Raycast({15.0f, 1.2f}, {1.0f, 0.0f}, 10.0f, solid);
  ASSERT_TRUE(wall);
  EXPECT_NEAR(wall.point.x, 60 * tile, 1e-4f);

  eng::Ref<eng::Collider2D> found[4];
  // The centre is below the map's bottom, where a falling body ends up. The buffer has room for
  // four, so a count of 1 is not just a full buffer.
  int n = physics.OverlapCircle({21.5f * tile, -0.3f}, 0.1f, eng::LayerMask::Everything(), found);
  ASSERT_EQ(n, 1) << "a death zone under the gap";
  EXPECT_TRUE(found[0]->gameObject().CompareTag(project.TagIndex("DeadZone")));
  ASSERT_NE(engine->FindObject("FinishZone"), nullptr);
  EXPECT_TRUE(engine->FindObject("FinishZone")->CompareTag(project.TagIndex("Finish")));
}

// What a loaded level is made of, in load order: every object's name, place, tag and layer, and
// every tile layer's tiles.
std::vector<std::string> LoadedShape(eng::Engine& engine) {
  std::vector<std::string> shape;
  for (const eng::GameObject* o : engine.objects()) {
    char line[256];
    // Three decimals hide tiny float differences between two loads. The last number is the
    // component count, so a missing component changes the line even when name and place agree.
    std::snprintf(line, sizeof line, "%s %.3f %.3f %d %d %zu", o->name.c_str(), o->position().x, o->position().y,
                  o->tag(), o->layer(), o->components().size());
    shape.push_back(line);
    // A tile layer adds a second line with its tiles, so two layers that differ in one cell
    // compare as different.
    if (auto* tiles = o->GetComponent<eng::TilemapLayer>()) {
      std::string row;
      for (int t : tiles->tiles) row += std::to_string(t) + ",";
      shape.push_back(row);
    }
  }
  return shape;
}

// A copy of the shipped content whose level `name` has `edit` made to its map.
class EditedLevel {
 public:
  EditedLevel(const std::string& name, const std::function<void(json&)>& edit) {
    // The whole content is copied, since a level refers to tilesets, templates and other files by
    // path, and the shipped files must stay unchanged.
    std::filesystem::copy(RIDGERUN_SOURCE_CONTENT, dir_.File("content"), std::filesystem::copy_options::recursive);
    const std::string path = dir_.File("content/levels/" + name + ".tmj");
    // The reading stream is a temporary that closes at the end of this statement, before the same
    // file is opened for writing below.
    json map = json::parse(std::ifstream(path));
    edit(map);
    std::ofstream(path) << map.dump();
  }
  std::string content() const { return dir_.File("content"); }

 private:
  // Owns the copy, so an EditedLevel must live as long as an engine uses its folder.
  testing_support::TempDir dir_;
};

// What loading level `name` of a copy of the shipped content, its map edited by `edit`, is
// refused with.
std::string RefusalOf(const std::string& name, const std::function<void(json&)>& edit) {
  // Declared before the engine, so that the folder is removed after the engine is gone.
  EditedLevel edited(name, edit);
  auto engine = testing_support::MakeFullEngine(edited.content());
  std::string error;
  // An ASSERT cannot be used in a function that returns a value. If the load succeeds, the test is
  // marked failed and the caller's search of the text fails as well.
  EXPECT_FALSE(engine->LoadSceneNow(name, &error));
  return error;
}

// Looks through the top-level layers and returns a reference to the first match, for editing in
// place. A layer without objects gives an empty loop.
json& ObjectNamed(json& map, const std::string& name) {
  for (json& layer : map["layers"]) {
    for (json& o : layer["objects"]) {
      if (o["name"] == name) return o;
    }
  }
  // A renamed object in a shipped level ends the test here, instead of letting an edit go nowhere
  // and the level load unchanged.
  throw std::runtime_error("no object " + name);
}

// Works on an object found by ObjectNamed and likewise returns a reference to the first match, or
// throws.
json& PropertyNamed(json& object, const std::string& name) {
  for (json& p : object["properties"]) {
    if (p["name"] == name) return p;
  }
  throw std::runtime_error("no property " + name);
}

// A file a shipped level's property names that is not there is refused naming the map, the
// object and the property that named it, as well as the missing file.
TEST_F(ShippedLevelTest, AMissingFileAPropertyNamesIsRefusedNamingTheMapObjectAndProperty) {
  // Two kinds of reference are tried: a sprite in an art file and a data asset. Object ids are
  // part of the expected text, so they must match those in the shipped maps.
  const struct {
    const char* level;
    std::function<void(json&)> edit;
    const char* object;
    const char* field;
    const char* said;
  } cases[] = {
      {"level_01",
       [](json& m) {
         // Replaces the object's whole property list. The path is relative to the levels folder,
         // so the error must show it as art/nope.json, without the part after the # sign.
         ObjectNamed(m, "FinishFlag")["properties"] = {Prop("SpriteRenderer.sprite", "file", "../art/nope.json#flag")};
       },
       "FinishFlag (id 26)", "SpriteRenderer.sprite", "art/nope.json: cannot open the file"},
      {"level_07",
       [](json& m) { PropertyNamed(ObjectNamed(m, "AmbushArea"), "TimelinePlayer.timeline")["value"] = "../timelines/gone.json"; },
       "AmbushArea (id 80)", "TimelinePlayer.timeline",
       "cannot load data asset 'timelines/gone.json': cannot open the file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    const std::string error = RefusalOf(c.level, c.edit);
    // The pieces are joined into one string, so their order and the punctuation between them are
    // checked too.
    EXPECT_NE(error.find(std::string("content error in levels/") + c.level + ".tmj, object '" + c.object +
                         "', field '" + c.field + "': " + c.said),
              std::string::npos)
        << error;
  }
}

// Searches the top level, not inside groups, and throws if the name is gone from the shipped
// level.
json& LayerNamed(json& map, const std::string& name) {
  for (json& layer : map["layers"]) {
    if (layer["name"] == name) return layer;
  }
  throw std::runtime_error("no layer " + name);
}

// Only a tile layer reads properties (collisionLayer, tag). One put on any other layer of a shipped
// level, where it would do nothing, is refused as unknown object and map properties are.
TEST_F(ShippedLevelTest, APropertyOnALayerThatReadsNoneIsRefused) {
  // The second case uses a property that a tile layer does read, which shows that the kind of
  // layer decides and not the property's name.
  const struct {
    const char* what;
    std::function<void(json&)> edit;
    const char* layer;
    const char* field;
    const char* said;
  } cases[] = {
      {"object layer", [](json& m) { LayerNamed(m, "Spawn")["properties"] = {Prop("foo", "string", "x")}; }, "Spawn",
       "foo", "an object layer has none"},
      {"object layer, a tile layer's property",
       [](json& m) { LayerNamed(m, "Zones")["properties"] = {Prop("tag", "string", "DeadZone")}; }, "Zones", "tag",
       "an object layer has none"},
      {"group",
       [](json& m) {
         // A copy is needed because the next statement overwrites this very node with a group that
         // holds the old layer.
         json ground = LayerNamed(m, "Ground");
         LayerNamed(m, "Ground") = {{"type", "group"}, {"name", "Back"}, {"layers", {ground}},
                                    {"properties", {Prop("collisionLayer", "string", "Ground")}}};
       },
       "Back", "collisionLayer", "a group layer has none"},
      {"image layer",
       [](json& m) {
         m["layers"].push_back({{"type", "imagelayer"}, {"name", "Sky"}, {"image", ""},
                                {"properties", {Prop("speed", "float", 0.5)}}});
       },
       "Sky", "speed", "an image layer has none"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case gets its own copy of the content, so edits do not add up.
    const std::string error = RefusalOf("level_01", c.edit);
    // A layer has no object id, so the error names it as "layer" and its name in the place where
    // an object would stand.
    EXPECT_NE(error.find(std::string("content error in levels/level_01.tmj, object 'layer ") + c.layer +
                         "', field '" + c.field + "': unknown layer property (" + c.said),
              std::string::npos)
        << error;
  }
}

TEST_F(ShippedLevelTest, TiledOpensEveryLevelAndItsReexportLoadsTheSame) {
  // A non-zero exit means that the shell found no such command; the test is then skipped, since
  // the tool is optional.
  if (std::system("command -v tiled >/dev/null 2>&1") != 0) GTEST_SKIP() << "tiled is not installed";
  // Tiled writes tileset paths relative to where it saves, so the re-export goes beside the
  // original, in a copy of the content.
  testing_support::TempDir out;
  std::filesystem::copy(RIDGERUN_SOURCE_CONTENT, out.File("content"), std::filesystem::copy_options::recursive);
  // Names come from the source folder and not from the copy, so the exports written below are not
  // taken for levels themselves.
  for (const std::string& name : Levels()) {
    SCOPED_TRACE(name);
    std::string in = out.File("content/levels/" + name + ".tmj");
    std::string exported = out.File("content/levels/" + name + "_tiled.tmj");
    // The offscreen platform lets Tiled run without a display, and its runtime folder is placed in
    // the temporary one. Quotes keep paths with spaces whole.
    std::string cmd = "QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=" + out.path() +
                      " tiled --export-map json '" + in + "' '" + exported + "' >/dev/null 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    // With exceptions off, bad JSON gives a discarded value, so the next check can report it as a
    // plain failure.
    json written = json::parse(std::ifstream(exported), nullptr, false);
    ASSERT_FALSE(written.is_discarded()) << "Tiled wrote no JSON map";
    // A first, cheap check that the export has kept the number of top-level layers.
    EXPECT_EQ(written["layers"].size(), json::parse(std::ifstream(in))["layers"].size());

    std::vector<std::string> shapes[2];
    const std::string loaded[2] = {name, name + "_tiled"};
    // The original and its export are loaded in separate engines, so nothing carries over from the
    // first load to the second.
    for (int i = 0; i < 2; ++i) {
      auto engine = testing_support::MakeFullEngine(out.File("content"));
      std::string error;
      ASSERT_TRUE(engine->LoadSceneNow(loaded[i], &error)) << loaded[i] << ": " << error;
      shapes[i] = LoadedShape(*engine);
    }
    // Compares in load order, so a reordered layer or object fails as well as a moved or missing
    // one.
    EXPECT_EQ(shapes[0], shapes[1]);
  }
}

}  // namespace
}  // namespace physics_test
