#pragma once
#include <string>
#include <vector>

namespace eng {

class Engine;
class GameObject;

// Reads a Tiled map (JSON, as Tiled 1.8 writes it) into staged objects; 1 world unit is 200 px and
// world y runs up from the map's lower edge.
// - Map property "baseScene" (string): the JSON scene under scenes/ added to every level.
// - Tile layers become objects with a TilemapLayer; layer (or tileset) properties "collisionLayer"
//   and "tag" make the tiles solid: merged boxes on that layer, with that tag.
// - Objects with a `type` are clones of templates/<type>.json at the object's place (its centre;
//   a point object at its point); rectangles and ellipses without a type are trigger zones (on
//   layer "Trigger") with a "tag" property, or component types listed, comma-separated, in the
//   property "components", or both.
// - An object's other properties set fields: "Component.field", "field" (when only one component
//   has it), either behind "Child/Path/" for a child; "tag", "layer" and "active" set the object's.
//   A string property holding JSON ("[0.5, 1]") gives a list or vector; file properties, written
//   relative to the map, become content paths; object properties name the object with that id.
// Throws ContentError naming the file, the object and the field; nothing stays staged then.
std::vector<GameObject*> ReadTiledMap(Engine& engine, const std::string& path);

}  // namespace eng
