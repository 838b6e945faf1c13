#pragma once
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/content/read_context.h"
#include "engine/core/type_registry.h"

namespace eng {

class Engine;
class GameObject;

// Builds staged objects from the JSON object format shared by scenes and templates:
//   {"name", "tag", "layer", "active", "position", "scale", "rotation",
//    "components": [{"type": "X", "enabled": true, <field>: <value>, ...}], "children": [...]}
// `objects` is a list of such objects, the roots of `file`. Everything is created first and fields
// are set second, so handles may point anywhere in the file. Returns the staged roots; on bad
// content throws ContentError, with what was staged discarded.
std::vector<GameObject*> ReadObjects(Engine& engine, const std::string& file, const Json& objects);

// The settings of an object that are no component field ("tag", "layer", "active"), which a Tiled
// property may also carry. False when `key` is none of them.
bool ReadObjectSetting(GameObject& o, const std::string& key, const Json& value, ReadContext& ctx);

// What a reader throws when the JSON library meets a value of a kind the reader did not check
// for: the file is named, though not the field.
ContentError WrongKind(const std::string& file, const Json::exception& e);

// Runs `read`, which stages objects and keeps their roots in `roots`. When it throws, what it
// staged is discarded, and a fault the JSON library finds becomes a ContentError naming `file`.
void ReadOrDiscard(Engine& engine, const std::string& file, const std::vector<GameObject*>& roots,
                   const std::function<void()>& read);

std::vector<GameObject*> ReadSceneFile(Engine& engine, const std::string& path);
GameObject& ReadTemplateFile(Engine& engine, const std::string& path);

}  // namespace eng
