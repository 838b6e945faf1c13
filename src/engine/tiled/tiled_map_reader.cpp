/*
 * Builds game objects from an orthogonal Tiled map saved as JSON. The header is read first because
 * later steps need the map and tile sizes, then the base scene, the tilesets and the layers, whose
 * tile ids are looked up in those tilesets. Placed objects wait in pending_ with their properties,
 * and their fields are set once the layers are read, so a property can refer to a later object.
 * Bad input ends the read with a ContentError, while the reader's list of roots, handed to
 * ReadOrDiscard by reference, holds the objects listed up to then.
 */
#include "engine/tiled/tiled_map_reader.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/content/asset_store.h"
#include "engine/content/content_files.h"
#include "engine/content/object_reader.h"
#include "engine/content/project_settings.h"
#include "engine/content/required_fields.h"
#include "engine/core/engine.h"
#include "engine/core/staging.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/composite_box_collider_2d.h"
#include "engine/tiled/tile_rect_merge.h"
#include "engine/tiled/tilemap_layer.h"

namespace eng {

namespace {
// Turns Tiled's pixels into world units: a tile 64 pixels wide becomes 0.32 units.
constexpr float kPixelsPerUnit = 200.0f;
constexpr int kMaxMapSide = 4096;
// A second limit besides the side length: 4096 x 1024 cells is exactly 1 << 22 and passes, while
// 4096 x 4096 is refused although each side is allowed.
constexpr long long kMaxCells = 1 << 22;
// Groups inside groups: no map needs many, and each level costs the reader stack.
constexpr int kMaxGroupDepth = 64;
// Object coordinates in pixels: well past the largest map (4096 tiles of 1024 pixels).
constexpr double kMaxPixels = 1e7;

// These names are pasted into paths under scenes/ and templates/. Without dots and slashes a name
// cannot lead to another folder or carry its own extension. The ranges are spelled out so the
// answer does not depend on the locale.
bool IsPlainName(const std::string& name) {
  return !name.empty() && name.size() <= 128 && std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
  });
}

// An integer that fits an int; get<int>() alone would wrap a larger one into range.
bool IsInt(const Json& v) {
  // A number written as 3.0 is a float to the JSON library and is refused here.
  if (!v.is_number_integer()) return false;
  // Unsigned first: read as signed, 2^64-1 would pass for -1.
  if (v.is_number_unsigned()) return v.get<std::uint64_t>() <= INT32_MAX;
  // The parser stores non-negative integers as unsigned, so a parsed number that gets this far is
  // negative.
  return v.get<long long>() >= INT32_MIN && v.get<long long>() <= INT32_MAX;
}

// Strips spaces and tabs at both ends, leaving those inside; text of nothing else gives an empty
// string. For " Door " the ends are 1 and 4, so 4 characters are kept.
std::string Trim(const std::string& s) {
  auto b = s.find_first_not_of(" \t");
  if (b == std::string::npos) return {};
  auto e = s.find_last_not_of(" \t");
  return s.substr(b, e - b + 1);
}

// Reads one map and is then used up: Read adds to the member lists without clearing them. Tileset
// and Pending keep pointers into map_, so that JSON must stay unchanged and in place until Read
// returns.
class MapReader {
 public:
  MapReader(Engine& engine, std::string file) : engine_(engine), file_(std::move(file)) {}

  std::vector<GameObject*> Read();
  // A reference and not a copy, so the caller sees the objects made so far even when Read throws
  // midway.
  std::vector<GameObject*>& roots() { return roots_; }

 private:
  // One tileset of the map. `properties` points at the JSON that holds its properties: the entry
  // inside map_ for an embedded tileset, or this struct's own `owned` for an external one. In the
  // second case the pointer is good only while the struct stays where it is.
  struct Tileset {
    TilesetInfo info;
    std::string source;        // the file it came from, for messages
    const Json* properties = nullptr;
    Json owned;                // an external tileset's JSON
  };
  // An object whose properties are still to be applied. The label is kept because messages give
  // the name and id from the map, while the object itself may be called something else.
  struct Pending {
    GameObject* object;
    std::string label;
    const Json* json;  // the Tiled object
  };

  // Blames the map file. Errors in an external tileset throw ContentError directly with that
  // file's name instead.
  [[noreturn]] void Fail(const std::string& object, const std::string& field, const std::string& what) const {
    throw ContentError(file_, object, field, what);
  }
  int Int(const Json& j, const char* key, const std::string& object, int fallback, bool required = false) const;
  float Number(const Json& j, const char* key, const std::string& object) const;
  std::string String(const Json& j, const char* key, const std::string& object, const std::string& fallback = {}) const;
  bool Bool(const Json& j, const char* key, const std::string& object, bool fallback) const;
  // A property's kind ("string" when not given).
  std::string Kind(const Json& prop, const std::string& object, const std::string& name,
                   const std::string& file) const;
  // The properties of a map, layer or tileset as name -> {type, value}, checked.
  std::vector<std::pair<std::string, const Json*>> Properties(const Json& owner, const std::string& object,
                                                              const std::string& file) const;

  void ReadHeader();
  void ReadMapProperties();
  void ReadTilesets();
  void ReadTileset(const Json& entry, std::size_t index);
  void ReadLayers(const Json& layers, int depth);
  void ReadTileLayer(const Json& layer, int order);
  // Fails on any property of a layer other than a tile layer; `why` says what such a layer has.
  void RefuseLayerProperties(const Json& layer, const std::string& label, const std::string& why) const;
  void ReadObjectLayer(const Json& layer);
  void PlaceObject(const Json& obj, const std::string& layerName);
  void ApplyProperty(GameObject& root, const std::string& label, const std::string& name, const Json& prop);
  Json PropertyValue(const std::string& label, const std::string& name, const Json& prop) const;
  // Tiled measures y downwards from the map's top edge, the world upwards from its bottom edge. On
  // a map of 10 rows of 32 pixels, py = 0 becomes 320 / 200 = 1.6 and py = 320 becomes 0.
  Vec3 ToWorld(float px, float py, float z) const {
    return {px / kPixelsPerUnit, (static_cast<float>(mapHeight_ * tileHeight_) - py) / kPixelsPerUnit, z};
  }

  Engine& engine_;
  std::string file_;
  Json map_;
  int mapWidth_ = 0;
  int mapHeight_ = 0;
  int tileWidth_ = 0;
  int tileHeight_ = 0;
  std::vector<Tileset> tilesets_;
  // Holds the base scene's objects, the tile layers' objects and the placed objects in the order
  // they were made. PropertyValue also counts names in it, so each new root has to be added.
  std::vector<GameObject*> roots_;
  std::vector<Pending> pending_;
  // A list and not a map, so objects that share an id all stay in it and all have their required
  // fields checked.
  std::vector<std::pair<int, GameObject*>> placedById_;
  int tileLayerOrder_ = 0;  // counts on through groups: the order is the map's, bottom first
};

// The fallback stands in for an absent key only. A key that is there with another type, null
// included, is an error.
int MapReader::Int(const Json& j, const char* key, const std::string& object, int fallback, bool required) const {
  if (!j.contains(key)) {
    if (required) Fail(object, key, "missing");
    return fallback;
  }
  const Json& v = j[key];
  if (!IsInt(v)) Fail(object, key, std::string("expected an integer, got ") + v.type_name());
  return v.get<int>();
}

// An absent key reads as 0, so a caller that needs another default must test for the key itself,
// as ReadTileLayer does for opacity.
float MapReader::Number(const Json& j, const char* key, const std::string& object) const {
  if (!j.contains(key)) return 0.0f;
  if (!j[key].is_number()) Fail(object, key, std::string("expected a number, got ") + j[key].type_name());
  double v = j[key].get<double>();
  // Tested as a double, before the narrowing to float, so a huge value is reported and not rounded
  // or turned into infinity.
  if (!std::isfinite(v) || std::abs(v) > kMaxPixels) Fail(object, key, "number out of range");
  return static_cast<float>(v);
}

std::string MapReader::String(const Json& j, const char* key, const std::string& object,
                              const std::string& fallback) const {
  if (!j.contains(key)) return fallback;
  if (!j[key].is_string()) Fail(object, key, std::string("expected a string, got ") + j[key].type_name());
  return j[key].get<std::string>();
}

bool MapReader::Bool(const Json& j, const char* key, const std::string& object, bool fallback) const {
  if (!j.contains(key)) return fallback;
  if (!j[key].is_boolean()) Fail(object, key, std::string("expected true or false, got ") + j[key].type_name());
  return j[key].get<bool>();
}

// Takes the file as a parameter because the property may sit in an external tileset, and the
// message has to name that file and not the map.
std::string MapReader::Kind(const Json& prop, const std::string& object, const std::string& name,
                            const std::string& file) const {
  if (!prop.contains("type")) return "string";
  if (!prop["type"].is_string()) throw ContentError(file, object, name, "a property's type is a name, like \"int\"");
  return prop["type"].get<std::string>();
}

// The returned pointers lead into `owner`, which must outlive the list. Platform variants are
// already settled in the result, so callers see plain names only.
std::vector<std::pair<std::string, const Json*>> MapReader::Properties(const Json& owner, const std::string& object,
                                                                       const std::string& file) const {
  std::vector<std::pair<std::string, const Json*>> out;
  if (!owner.contains("properties")) return out;
  const Json& list = owner["properties"];
  if (!list.is_array()) throw ContentError(file, object, "properties", "expected a list of properties");
  for (const Json& p : list) {
    if (!p.is_object() || !p.contains("name") || !p["name"].is_string() || !p.contains("value")) {
      throw ContentError(file, object, "properties", "a property needs a name and a value");
    }
    std::string name = p["name"].get<std::string>();
    std::string type = Kind(p, object, name, file);
    // Another kind, such as Tiled's class, is refused by name here so that it does not reach a
    // field reader as a value of unknown shape.
    static const char* kKinds[] = {"string", "int", "float", "bool", "color", "file", "object"};
    if (std::find_if(std::begin(kKinds), std::end(kKinds), [&](const char* k) { return type == k; }) ==
        std::end(kKinds)) {
      throw ContentError(file, object, name, "property kind '" + type + "' is not supported");
    }
    out.emplace_back(name, &p);
  }
  // Platform variants: "NAME@touch" stands in for NAME while the touch controls are on.
  std::vector<std::pair<std::string, const Json*>> variants;
  // The variants are taken out before the first one is applied, so it does not matter whether
  // NAME@touch stands before or after NAME in the file.
  std::erase_if(out, [&](auto& prop) {
    if (prop.first.find('@') == std::string::npos) return false;
    variants.push_back(std::move(prop));
    return true;
  });
  for (auto& [name, p] : variants) {
    ReadContext ctx{engine_, file, object, name};
    bool active = false;
    std::string base(engine_.content().variants().BaseKey(name, active, ctx));
    // A variant that is not active disappears from the result, and the plain value, if there is
    // one, stays.
    if (!active) continue;
    // Removing the plain entry first keeps the name from appearing twice: speed = 3 with an active
    // speed@touch = 5 leaves a single speed of 5. Without a plain speed the variant simply adds
    // one.
    std::erase_if(out, [&](const auto& prop) { return prop.first == base; });
    out.emplace_back(base, p);
  }
  return out;
}

// The order of the steps matters. Layers need the tile sizes and the tilesets, object references
// need the finished lists of objects, and the check for required fields comes after the properties
// that may fill them.
std::vector<GameObject*> MapReader::Read() {
  // Kept in a member because the tilesets and the pending objects point into it until the end of
  // the read.
  map_ = engine_.content().ReadJson(file_);
  if (!map_.is_object()) Fail("", "", "a Tiled map is a JSON object");
  ReadHeader();
  ReadMapProperties();
  ReadTilesets();
  if (!map_.contains("layers") || !map_["layers"].is_array()) Fail("", "layers", "expected a list of layers");
  ReadLayers(map_["layers"], 0);
  // Fields last, so object properties may name objects placed after them.
  for (const Pending& p : pending_) {
    for (const auto& [name, prop] : Properties(*p.json, p.label, file_)) {
      ApplyProperty(*p.object, p.label, name, *prop);
    }
  }
  ReadContext ctx{engine_, file_, "", ""};
  // Covers objects placed in object layers, with or without properties; the roots of the base
  // scene and the tile layers' objects are not in this list.
  for (const auto& [id, placed] : placedById_) {
    CheckRequiredFields(*placed, placed->name + " (id " + std::to_string(id) + ")", ctx);
  }
  return roots_;
}

// A map without a type key passes as a map, but one without an orientation is refused, as the
// empty fallback is not "orthogonal". After this the sizes are known to be positive and bounded,
// and later arithmetic relies on that.
void MapReader::ReadHeader() {
  if (String(map_, "type", "", "map") != "map") Fail("", "type", "not a Tiled map");
  if (String(map_, "orientation", "") != "orthogonal") Fail("", "orientation", "only orthogonal maps");
  if (Bool(map_, "infinite", "", false)) Fail("", "infinite", "infinite maps are not supported; resize the map");
  mapWidth_ = Int(map_, "width", "", 0, true);
  mapHeight_ = Int(map_, "height", "", 0, true);
  tileWidth_ = Int(map_, "tilewidth", "", 0, true);
  tileHeight_ = Int(map_, "tileheight", "", 0, true);
  // The message names the field at fault, the height too.
  const auto side = [](int v, int max) { return v > 0 && v <= max; };
  if (!side(mapWidth_, kMaxMapSide)) Fail("", "width", "map size out of range");
  if (!side(mapHeight_, kMaxMapSide)) Fail("", "height", "map size out of range");
  if (static_cast<long long>(mapWidth_) * mapHeight_ > kMaxCells) Fail("", "width", "map size out of range");
  if (!side(tileWidth_, 1024)) Fail("", "tilewidth", "tile size out of range");
  if (!side(tileHeight_, 1024)) Fail("", "tileheight", "tile size out of range");
}

// The base scene is loaded before any layer, so its objects come first in roots_. Their names
// count when an object property needs a unique name.
void MapReader::ReadMapProperties() {
  for (const auto& [name, prop] : Properties(map_, "", file_)) {
    if (name != "baseScene") Fail("", name, "unknown map property (a map has baseScene)");
    const Json& v = (*prop)["value"];
    if (!v.is_string() || Kind(*prop, "", name, file_) != "string") {
      Fail("", name, "expected the name of a scene under scenes/ (a string)");
    }
    std::string scene = v.get<std::string>();
    if (!IsPlainName(scene)) Fail("", name, "'" + scene + "' is not a plain scene name");
    std::string path = "scenes/" + scene + ".json";
    if (!engine_.content().Exists(path)) Fail("", name, "no base scene " + path);
    for (GameObject* o : ReadSceneFile(engine_, path)) roots_.push_back(o);
  }
}

// A map without tilesets is accepted; its tile layers can then hold only empty cells, since
// ReadTileLayer refuses an id that no tileset holds.
void MapReader::ReadTilesets() {
  if (!map_.contains("tilesets")) return;
  const Json& list = map_["tilesets"];
  if (!list.is_array()) Fail("", "tilesets", "expected a list");
  // Needed for more than speed: an external tileset's `properties` points into its own vector
  // element, and a reallocation would move that element and leave the pointer dangling.
  tilesets_.reserve(list.size());
  for (std::size_t i = 0; i < list.size(); ++i) ReadTileset(list[i], i);
}

// Handles both shapes of entry. An embedded tileset has its fields in the map, an external one has
// them in the file named by `source`; `ts` points at whichever applies. firstgid belongs to the
// map's entry in both cases, because it depends on the map and not on the tileset.
void MapReader::ReadTileset(const Json& entry, std::size_t index) {
  const std::string label = "tileset " + std::to_string(index);
  if (!entry.is_object()) Fail(label, "", "expected an object");
  Tileset t;
  t.info.firstGid = Int(entry, "firstgid", label, 0, true);
  // Id 0 marks an empty cell, so no tileset may start there.
  if (t.info.firstGid <= 0) Fail(label, "firstgid", "must be at least 1");
  t.source = file_;
  const Json* ts = &entry;
  if (entry.contains("source")) {
    std::string source = String(entry, "source", label);
    std::string clean;
    std::string why;
    if (!ContentFiles::TryNormalize(source, file_, clean, why)) Fail(label, "source", why);
    if (!engine_.content().Exists(clean)) Fail(label, "source", "tileset file '" + clean + "' is missing");
    // The length is tested first because size() - 4 would wrap around for a shorter name.
    if (clean.size() < 4 || clean.compare(clean.size() - 4, 4, ".tsj") != 0) {
      Fail(label, "source", "'" + clean + "' is not a JSON tileset (.tsj)");
    }
    t.owned = engine_.content().ReadJson(clean);
    t.source = clean;
    ts = &t.owned;
  }
  // Names the file in which the field really stands. For an embedded tileset that is the map, with
  // the entry's label added; an external file holds a single tileset and needs no label.
  auto failTs = [&](const std::string& field, const std::string& what) {
    throw ContentError(t.source, t.source == file_ ? label : "", field, what);
  };
  if (!ts->is_object()) failTs("", "a tileset is a JSON object");
  // A Tiled tileset made of a collection of images has no image of its own at this level and stops
  // here.
  if (!ts->contains("image")) failTs("image", "only single-image tilesets are supported");
  auto intOf = [&](const char* key, int fallback) {
    if (!ts->contains(key)) return fallback;
    if (!IsInt((*ts)[key])) failTs(key, "expected an integer");
    return (*ts)[key].get<int>();
  };
  t.info.tileCount = intOf("tilecount", 0);
  t.info.columns = intOf("columns", 0);
  t.info.tileWidth = intOf("tilewidth", 0);
  t.info.tileHeight = intOf("tileheight", 0);
  t.info.margin = intOf("margin", 0);
  t.info.spacing = intOf("spacing", 0);
  t.info.imageWidth = intOf("imagewidth", 0);
  t.info.imageHeight = intOf("imageheight", 0);
  const std::pair<const char*, int> sizes[] = {{"tilecount", t.info.tileCount},
                                               {"columns", t.info.columns},
                                               {"tilewidth", t.info.tileWidth},
                                               {"tileheight", t.info.tileHeight}};
  // A missing key was read as 0 above, so this loop catches absent sizes as well as zero and
  // negative ones.
  for (const auto& [key, v] : sizes) {
    if (v <= 0) failTs(key, "tilecount, columns, tilewidth and tileheight must be positive");
  }
  // Bounded so the drawing's pixel arithmetic stays far inside an int.
  const std::pair<const char*, std::pair<int, int>> bounds[] = {
      {"tilewidth", {1, 1024}},    {"tileheight", {1, 1024}},   {"columns", {1, 4096}},
      {"tilecount", {1, 1 << 20}}, {"margin", {0, 1024}},       {"spacing", {0, 1024}},
      {"imagewidth", {0, 16384}},  {"imageheight", {0, 16384}},
  };
  // Reading each key again with the lower bound as fallback lets an absent margin, spacing or
  // image size pass, while one that is present must lie inside the range.
  for (const auto& [key, range] : bounds) {
    int v = intOf(key, range.first);
    if (v < range.first || v > range.second) {
      failTs(key, "out of range: expected " + std::to_string(range.first) + " to " + std::to_string(range.second));
    }
  }
  if (!(*ts)["image"].is_string()) failTs("image", "expected a file path");
  std::string image;
  std::string why;
  // The path is resolved against the file the tileset came from, so an external tileset in another
  // folder finds its image beside itself and not beside the map.
  if (!ContentFiles::TryNormalize((*ts)["image"].get<std::string>(), t.source, image, why)) failTs("image", why);
  if (!engine_.content().Exists(image)) failTs("image", "tileset image '" + image + "' is missing");
  t.info.image = image;
  // Checked here even when no layer uses the tileset, and ReadTileLayer depends on it: it takes
  // these values as strings without testing them again.
  for (const auto& [name, prop] : Properties(*ts, t.source == file_ ? label : "", t.source)) {
    if (name != "collisionLayer" && name != "tag") {
      failTs(name, "unknown tileset property (a tileset has collisionLayer and tag)");
    }
    if (!(*prop)["value"].is_string()) failTs(name, "expected a string");
  }
  tilesets_.push_back(std::move(t));
  // Set only after the move, because `owned` has a new address in the vector and `ts` may still
  // point into the local `t`. `owned` stays null for an embedded tileset, which is how the two
  // cases are told apart.
  tilesets_.back().properties = tilesets_.back().owned.is_null() ? &entry : &tilesets_.back().owned;
}

// Walks the layers in file order and calls itself for groups, so nested layers are read at the
// point where their group stands.
void MapReader::ReadLayers(const Json& layers, int depth) {
  if (depth > kMaxGroupDepth) {
    Fail("", "layers", "groups nest deeper than " + std::to_string(kMaxGroupDepth) + " levels");
  }
  for (const Json& layer : layers) {
    if (!layer.is_object()) Fail("", "layers", "expected a layer object");
    std::string type = String(layer, "type", "layer");
    std::string name = String(layer, "name", "layer");
    const std::string label = "layer " + name;
    if (type == "tilelayer") {
      // Only tile layers advance the counter. A tile layer, an object layer and a group holding
      // another tile layer give the orders 0 and 1, with the group making no break in the count.
      ReadTileLayer(layer, tileLayerOrder_++);
    } else if (type == "objectgroup") {
      RefuseLayerProperties(layer, label, "an object layer has none; set them on its objects");
      ReadObjectLayer(layer);
    } else if (type == "group") {
      RefuseLayerProperties(layer, label, "a group layer has none; set them on the layers in it");
      if (!layer.contains("layers") || !layer["layers"].is_array()) Fail(label, "layers", "expected a list");
      ReadLayers(layer["layers"], depth + 1);
    } else if (type == "imagelayer") {
      // Accepted without making an object, so a picture placed in the map for reference does not
      // stop the load.
      RefuseLayerProperties(layer, label, "an image layer has none");
    } else {
      Fail(label, "type", "unknown layer type '" + type + "'");
    }
  }
}

void MapReader::RefuseLayerProperties(const Json& layer, const std::string& label, const std::string& why) const {
  // Nothing reads them: one there is a typo or meant for what the layer holds, and would be lost.
  for (const auto& [pname, prop] : Properties(layer, label, file_)) {
    Fail(label, pname, "unknown layer property (" + why + ")");
  }
}

// Makes one object with a TilemapLayer for the whole layer and, when a collision layer is named,
// adds colliders built from the filled cells.
void MapReader::ReadTileLayer(const Json& layer, int order) {
  const std::string name = String(layer, "name", "layer");
  const std::string label = "layer " + name;
  // An absent encoding counts as CSV. Other encodings hold the cells as packed text, where the
  // code below needs a list of numbers.
  if (layer.contains("encoding") && layer["encoding"] != "csv") {
    Fail(label, "encoding", "save tile layers as CSV (the map's tile layer format)");
  }
  if (!layer.contains("data") || !layer["data"].is_array()) Fail(label, "data", "expected a list of tile ids");
  int w = Int(layer, "width", label, mapWidth_);
  int h = Int(layer, "height", label, mapHeight_);
  if (w != mapWidth_ || h != mapHeight_) Fail(label, "width", "a tile layer covers the whole map");
  const Json& data = layer["data"];
  if (data.size() != static_cast<std::size_t>(w) * static_cast<std::size_t>(h)) {
    Fail(label, "data", "expected " + std::to_string(w * h) + " tile ids, got " + std::to_string(data.size()));
  }
  GameObject& o = Staging::CreateObject(engine_, name.empty() ? "Tiles" : name, nullptr);
  // Listed straight after creation, so the object is already among the roots if a later check
  // throws.
  roots_.push_back(&o);
  auto& tiles = o.AddComponent<TilemapLayer>();
  tiles.width = w;
  tiles.height = h;
  tiles.tileSize = {tileWidth_ / kPixelsPerUnit, tileHeight_ / kPixelsPerUnit};
  tiles.order = order;
  tiles.visible = Bool(layer, "visible", label, true);
  // Number gives 0 for an absent key, which would make a layer without an opacity invisible.
  tiles.opacity = layer.contains("opacity") ? Number(layer, "opacity", label) : 1.0f;
  tiles.tiles.resize(data.size());
  const Tileset* firstUsed = nullptr;
  for (std::size_t i = 0; i < data.size(); ++i) {
    // Ids may use all 32 bits, which rules out IsInt here: Tiled keeps its flip flags in the top
    // bits, so tile 5 flipped horizontally is written as 2147483653.
    if (!data[i].is_number_unsigned() || data[i].get<std::uint64_t>() > 0xFFFFFFFFull) {
      Fail(label, "data[" + std::to_string(i) + "]", "expected a tile id");
    }
    auto raw = static_cast<std::uint32_t>(data[i].get<std::uint64_t>());
    std::uint32_t gid = raw & TilemapLayer::kGidMask;
    // The raw value is stored with its flags, since the renderer needs them. The cast keeps the
    // bits, so a flipped tile may turn negative but is still non-zero and counts as solid in
    // MergeSolidTiles.
    tiles.tiles[i] = static_cast<int>(raw);
    if (gid == 0) continue;
    const Tileset* owner = nullptr;
    // There is no break, so if the id ranges of two tilesets overlap, the later one is the owner.
    for (const Tileset& t : tilesets_) {
      if (t.info.Holds(gid)) owner = &t;
    }
    if (owner == nullptr) {
      Fail(label, "data[" + std::to_string(i) + "]", "tile id " + std::to_string(gid) + " is in no tileset");
    }
    // The first filled cell, row by row from the top left, decides which tileset supplies the
    // default tag and collision layer for the whole layer.
    if (firstUsed == nullptr) firstUsed = owner;
  }
  // Copies unused tilesets too, in the map's order.
  for (const Tileset& t : tilesets_) tiles.tilesets.push_back(t.info);
  // Tiled's vertical offset points down, hence the sign: an offsety of 100 pixels moves the layer
  // to -0.5 units.
  o.localPosition = {Number(layer, "offsetx", label) / kPixelsPerUnit, -Number(layer, "offsety", label) / kPixelsPerUnit,
                     0.0f};

  // The layer's own properties win over those of its tileset.
  std::string collisionLayer;
  std::string tag;
  if (firstUsed != nullptr) {
    for (const auto& [pname, prop] : Properties(*firstUsed->properties, "", firstUsed->source)) {
      (pname == "tag" ? tag : collisionLayer) = (*prop)["value"].get<std::string>();
    }
  }
  // Runs after the tileset's values so that it overwrites them. An empty collisionLayer on the
  // layer therefore switches off the collision its tileset asks for.
  for (const auto& [pname, prop] : Properties(layer, label, file_)) {
    if (pname != "collisionLayer" && pname != "tag") {
      Fail(label, pname, "unknown tile layer property (a tile layer has collisionLayer and tag)");
    }
    if (!(*prop)["value"].is_string()) Fail(label, pname, "expected a string");
    (pname == "tag" ? tag : collisionLayer) = (*prop)["value"].get<std::string>();
  }
  if (!tag.empty()) {
    int index = engine_.project().TagIndex(tag);
    if (index < 0) Fail(label, "tag", "unknown tag '" + tag + "' (tags are listed in project.json)");
    o.SetTag(index);
  }
  // A layer that names no collision layer is drawn but gets no collider.
  if (collisionLayer.empty()) return;
  int layerIndex = engine_.project().LayerIndex(collisionLayer);
  if (layerIndex < 0) {
    Fail(label, "collisionLayer", "unknown layer '" + collisionLayer + "' (layers are listed in project.json)");
  }
  o.SetLayer(layerIndex);
  auto& ground = o.AddComponent<CompositeBoxCollider2D>();
  for (const TileRect& r : MergeSolidTiles(tiles.tiles, w, h)) {
    // Rows count from the top, so the lowest row of a block is row + height - 1: a block starting
    // at row 4 and 2 rows high has its lower-left cell in row 5.
    Vec2 lowerLeft = tiles.CellOrigin(r.col, r.row + r.height - 1);
    Vec2 size{static_cast<float>(r.width) * tiles.tileSize.x, static_cast<float>(r.height) * tiles.tileSize.y};
    // Boxes are given by centre and size. A block of 3 x 2 cells of 0.32 units measures 0.96 x
    // 0.64, so its centre lies 0.48 and 0.32 from the lower-left corner.
    ground.boxes.push_back({lowerLeft + size * 0.5f, size});
  }
}

// An empty list of objects is valid and places nothing.
void MapReader::ReadObjectLayer(const Json& layer) {
  const std::string name = String(layer, "name", "layer");
  if (!layer.contains("objects") || !layer["objects"].is_array()) {
    Fail("layer " + name, "objects", "expected a list of objects");
  }
  for (const Json& obj : layer["objects"]) PlaceObject(obj, name);
}

// An object with a type becomes a clone of that template; one without becomes a trigger zone with
// a collider and the components it lists. Its other properties are left for Read to apply once the
// layers are done.
void MapReader::PlaceObject(const Json& obj, const std::string& layerName) {
  if (!obj.is_object()) Fail("layer " + layerName, "objects", "expected an object");
  int id = Int(obj, "id", "layer " + layerName, 0);
  // An absent name becomes "object 7" for id 7, while a name that is present but empty stays empty
  // and is dealt with separately below.
  std::string name = String(obj, "name", "object " + std::to_string(id));
  const std::string label = (name.empty() ? std::string("object") : name) + " (id " + std::to_string(id) + ")";
  if (obj.contains("template")) Fail(label, "template", "Tiled object templates are not supported; set the type");
  if (obj.contains("polygon") || obj.contains("polyline") || obj.contains("text")) {
    Fail(label, "", "polygon, polyline and text objects are not supported");
  }
  std::string type = String(obj, "type", label);
  // Tiled 1.9 renamed the object's type to class; such a map would otherwise read as typeless.
  if (type.empty() && obj.contains("class") && obj["class"].is_string() && !obj["class"].get<std::string>().empty()) {
    Fail(label, "class",
         "Tiled 1.9 and later save the type (the template) as \"class\"; save the map for Tiled 1.8 (set its "
         "compatibility version to 1.8)");
  }
  float x = Number(obj, "x", label);
  float y = Number(obj, "y", label);
  float w = Number(obj, "width", label);
  float h = Number(obj, "height", label);
  bool point = Bool(obj, "point", label, false);
  bool ellipse = Bool(obj, "ellipse", label, false);
  bool tile = obj.contains("gid");
  float rotation = Number(obj, "rotation", label);
  // Tile objects hang from their lower-left corner, the others from the upper-left; Tiled turns
  // them clockwise about that corner, so the centre turns with them.
  float hx = point ? 0.0f : w * 0.5f;
  // Pixel y points down here. For x = 100, y = 200 and a size of 64 x 32, the unrotated centre is
  // (132, 216), or (132, 184) for a tile object, whose corner is at the bottom.
  float hy = point ? 0.0f : (tile ? -h * 0.5f : h * 0.5f);
  float turn = rotation * std::numbers::pi_v<float> / 180.0f;
  // With y pointing down, this formula turns clockwise for a positive angle. The same 64 x 32
  // rectangle turned by 90 degrees has its centre at (100 - 16, 200 + 32) = (84, 232).
  float cx = x + hx * std::cos(turn) - hy * std::sin(turn);
  float cy = y + hx * std::sin(turn) + hy * std::cos(turn);
  auto props = Properties(obj, label, file_);
  const Json* components = nullptr;
  // This one property is needed now, because it decides what the object is made of; the others
  // wait in pending_.
  for (const auto& [pname, prop] : props) {
    if (pname == "components") components = &(*prop)["value"];
  }

  GameObject* o = nullptr;
  if (!type.empty()) {
    if (!IsPlainName(type)) Fail(label, "type", "'" + type + "' is not a plain template name");
    if (components != nullptr) Fail(label, "components", "only objects without a type are zones with components");
    std::string path = "templates/" + type + ".json";
    if (!engine_.content().Exists(path)) Fail(label, "type", "unknown template '" + type + "' (no " + path + ")");
    GameObject* prefab = nullptr;
    // The template's own error would not say which object asked for it, so it is wrapped in one
    // that names the map and the object.
    try {
      prefab = &engine_.assets().LoadTemplate(path);
    } catch (const ContentError& e) {
      Fail(label, "type", "template " + path + " is bad: " + e.what());
    }
    o = &Staging::Clone(engine_, *prefab);
    roots_.push_back(o);
    // The map decides x and y, while the depth stays the template's.
    o->localPosition = ToWorld(cx, cy, prefab->localPosition.z);
    // A clone without a name in the map keeps the name it has from the template.
    if (!name.empty()) o->name = name;
  } else {
    // A zone needs an area for its collider, which a point lacks, and a tile object stands for a
    // picture that only a template can supply.
    if (point || tile) Fail(label, "type", "a point or tile object needs a type (its template)");
    // A tag is enough to make a zone useful without further components, so either property is
    // accepted.
    bool tagged = std::any_of(props.begin(), props.end(), [](const auto& p) { return p.first == "tag"; });
    if (components == nullptr && !tagged) {
      Fail(label, "type", "an object needs a type (its template) or, for a trigger zone, a \"components\" or \"tag\" property");
    }
    if (components != nullptr && !components->is_string()) {
      Fail(label, "components", "expected a comma-separated list of component types");
    }
    o = &Staging::CreateObject(engine_, name.empty() ? "Zone" : name, nullptr);
    roots_.push_back(o);
    o->localPosition = ToWorld(cx, cy, 0.0f);
    // A project without a layer called Trigger is allowed; the zone then stays on the layer it was
    // created with.
    if (int trigger = engine_.project().LayerIndex("Trigger"); trigger >= 0) o->SetLayer(trigger);
    if (w <= 0.0f || h <= 0.0f) Fail(label, "width", "a zone needs a size");
    if (ellipse) {
      auto& c = o->AddComponent<CircleCollider2D>();
      // The collider is a true circle, so an ellipse takes its longer side as the diameter: 200 x
      // 100 pixels gives a radius of 0.5 units.
      c.radius = std::max(w, h) * 0.5f / kPixelsPerUnit;
      c.isTrigger = true;
    } else {
      auto& c = o->AddComponent<BoxCollider2D>();
      c.size = {w / kPixelsPerUnit, h / kPixelsPerUnit};
      c.isTrigger = true;
    }
    std::string list = components != nullptr ? components->get<std::string>() : std::string();
    std::size_t start = 0;
    // Splits at the commas; a start past the end stops the loop. "Door, Lever" has 11 characters:
    // the first turn takes "Door" and sets start to 5, the second takes "Lever" and sets it to 12.
    // An empty list makes one turn and adds nothing.
    while (start <= list.size()) {
      std::size_t comma = list.find(',', start);
      std::string typeName = Trim(list.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
      start = comma == std::string::npos ? list.size() + 1 : comma + 1;
      // Doubled and trailing commas leave empty names, which are passed over.
      if (typeName.empty()) continue;
      const TypeInfo* t = engine_.types().Find(typeName);
      // A registered type that is no component, or has no create function, is reported just like
      // an unknown name.
      if (t == nullptr || t->kind != TypeKind::Component || !t->create) {
        Fail(label, "components", "unknown component type '" + typeName + "'");
      }
      engine_.AddComponent(*o, *t);
    }
  }
  // Tiled counts clockwise and the world counter-clockwise, so 90 in the map becomes -90. At zero
  // the template's own rotation is left alone.
  if (rotation != 0.0f) o->localRotation = -rotation;
  // Works one way only: a hidden object is switched off, but a visible one does not switch on a
  // template that is inactive by itself.
  if (!Bool(obj, "visible", label, true)) o->SetActive(false);
  placedById_.emplace_back(id, o);
  if (obj.contains("properties")) pending_.push_back({o, label, &obj});
}

// Turns a Tiled value into the JSON a field reader takes. Files become content paths, object ids
// become names and bracketed strings become lists or objects; the remaining kinds pass through
// unchanged.
Json MapReader::PropertyValue(const std::string& label, const std::string& name, const Json& prop) const {
  const std::string kind = Kind(prop, label, name, file_);
  const Json& v = prop["value"];
  if (kind == "file") {
    if (!v.is_string()) Fail(label, name, "expected a file path");
    std::string clean;
    std::string why;
    // Tiled writes file properties relative to the map; fields hold content paths.
    if (!ContentFiles::TryNormalize(v.get<std::string>(), file_, clean, why)) Fail(label, name, why);
    return clean;
  }
  if (kind == "object") {
    if (!IsInt(v)) Fail(label, name, "expected an object id");
    int id = v.get<int>();
    const GameObject* target = nullptr;
    for (const auto& [placedId, o] : placedById_) {
      if (placedId == id) target = o;
    }
    if (target == nullptr) Fail(label, name, "no object with id " + std::to_string(id) + " in this map");
    int same = 0;
    // The reference is handed on as a name, so the name must point to one root only. Two zones
    // left unnamed are both called "Zone", and a property that names either of them is refused.
    for (const GameObject* r : roots_) same += r->name == target->name ? 1 : 0;
    if (same != 1) Fail(label, name, "the object it names ('" + target->name + "') has no unique name");
    return target->name;
  }
  // Tiled has no vector or list properties: a string written as JSON ("[1.5, 2]") stands in.
  if (kind == "string" && v.is_string()) {
    const std::string& text = v.get_ref<const std::string&>();
    if (!text.empty() && (text.front() == '[' || text.front() == '{')) {
      // Parsed without exceptions, so text that merely begins with a bracket, such as "[sic]
      // hello", is discarded as JSON and stays a plain string.
      Json parsed = Json::parse(text, nullptr, false);
      if (!parsed.is_discarded()) return parsed;
    }
  }
  return v;
}

// Finds the field a property name means and reads the value into it. Settings of the object itself
// are tried first, so they win over a component field of the same name. Otherwise the name may be
// field, Component.field, or either of them behind a child path.
void MapReader::ApplyProperty(GameObject& root, const std::string& label, const std::string& name, const Json& prop) {
  // PlaceObject has already used it to build the zone.
  if (name == "components") return;
  Json value = PropertyValue(label, name, prop);
  ReadContext ctx{engine_, file_, label, name, &root, &roots_};
  if (ReadObjectSetting(root, name, value, ctx)) return;
  GameObject* target = &root;
  std::string rest = name;
  // Splits at the last slash, so that child paths may have several steps: "Arm/Hand/Grip.force"
  // looks for the child "Arm/Hand" and leaves "Grip.force" for the search below.
  if (auto slash = name.rfind('/'); slash != std::string::npos) {
    target = root.FindChild(name.substr(0, slash));
    if (target == nullptr) ctx.Fail("no child '" + name.substr(0, slash) + "' under '" + root.name + "'");
    rest = name.substr(slash + 1);
  }
  // The field sits on the child when a path was given, so the context has to follow.
  ctx.self = target;
  Component* component = nullptr;
  const FieldInfo* field = nullptr;
  if (auto dot = rest.find('.'); dot != std::string::npos) {
    const std::string typeName = rest.substr(0, dot);
    const std::string fieldName = rest.substr(dot + 1);
    const TypeInfo* wanted = engine_.types().Find(typeName);
    if (wanted == nullptr) ctx.Fail("unknown component type '" + typeName + "'");
    // Takes the first component that is of the named type or derived from it. The field is then
    // looked up in the component's actual type, so naming a base type also reaches fields that a
    // derived type adds.
    for (const auto& c : target->components()) {
      const TypeInfo* t = engine_.types().TypeOf(*c);
      if (t != nullptr && t->IsA(*wanted)) {
        component = c.get();
        field = t->FindField(fieldName);
        break;
      }
    }
    if (component == nullptr) ctx.Fail("'" + target->name + "' has no " + typeName);
    if (field == nullptr) ctx.Fail("type '" + typeName + "' has no field '" + fieldName + "'");
  } else {
    // A bare field name must fit one component only. The loop therefore goes on after a match, so
    // that a second one is reported and the choice does not fall to component order.
    for (const auto& c : target->components()) {
      const TypeInfo* t = engine_.types().TypeOf(*c);
      const FieldInfo* f = t != nullptr ? t->FindField(rest) : nullptr;
      if (f == nullptr) continue;
      if (component != nullptr) ctx.Fail("several components have a field '" + rest + "'; write Component." + rest);
      component = c.get();
      field = f;
    }
    if (component == nullptr) ctx.Fail("no component of '" + target->name + "' has a field '" + rest + "'");
  }
  try {
    field->read(static_cast<Object*>(component), value, ctx);
  } catch (const ContentError& e) {
    // An error that already names this map carries its object and field, and passes through as it
    // is.
    if (e.file() == file_) throw;
    // A file the property names (a sprite sheet, a timeline) was refused by its own reader, which
    // knows nothing of the map: say which map, object and property named it.
    std::string what = e.file();
    if (!e.object().empty()) what += ", object '" + e.object() + "'";
    if (!e.field().empty()) what += ", field '" + e.field() + "'";
    // The inner error's place moves into the text, as in "door.json, field 'image': missing",
    // while the error itself now points at the property in the map.
    Fail(label, name, what + ": " + e.reason());
  }
}
}  // namespace

// The result is assigned only when Read finishes. ReadOrDiscard gets the reader's own list for
// that reason: after an exception the local one is still empty, while the reader's holds the
// objects already made.
std::vector<GameObject*> ReadTiledMap(Engine& engine, const std::string& path) {
  MapReader reader(engine, path);
  std::vector<GameObject*> roots;
  ReadOrDiscard(engine, path, reader.roots(), [&] { roots = reader.Read(); });
  return roots;
}

}  // namespace eng
