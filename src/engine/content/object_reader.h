#pragma once
#include <deque>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/content/read_context.h"
#include "engine/core/type_registry.h"

namespace eng {

class Engine;
class GameObject;
class Component;

// Builds staged objects from the JSON object format shared by scenes and templates:
//   {"name", "tag", "layer", "active", "position", "scale", "rotation",
//    "components": [{"type": "X", "enabled": true, <field>: <value>, ...}], "children": [...]}
// Everything is created first and fields are set second, so handles may point anywhere in the file.
// Throws ContentError; the caller discards what was staged.
class ObjectReader {
 public:
  ObjectReader(Engine& engine, std::string file) : engine_(engine), file_(std::move(file)) {}

  // Creates the object (and its subtree) without setting component fields yet.
  GameObject& Create(const Json& j, GameObject* parent);
  // Sets every component field of everything created so far.
  void SetFields();
  const std::vector<GameObject*>& roots() const { return roots_; }
  std::vector<GameObject*>& staged() { return staged_; }

 private:
  struct PendingFields {
    Component* component;
    const TypeInfo* type;
    const Json* json;
  };

  // `j`, or a copy with its platform variants resolved, kept as long as the reader.
  const Json& Resolved(const Json& j, ReadContext& ctx);

  Engine& engine_;
  std::string file_;
  std::deque<Json> resolved_;
  std::vector<GameObject*> roots_;
  std::vector<GameObject*> staged_;
  std::vector<PendingFields> pending_;
};

// Sets the fields named in `j` on a holder of `type`; keys in `skip` are not fields.
void ReadFields(void* holder, const TypeInfo& type, const Json& j, ReadContext& ctx,
                std::initializer_list<const char*> skip);

// What a reader throws when the JSON library meets a value of a kind the reader did not check
// for: the file is named, though not the field.
ContentError WrongKind(const std::string& file, const Json::exception& e);

std::vector<GameObject*> ReadSceneFile(Engine& engine, const std::string& path);
GameObject& ReadTemplateFile(Engine& engine, const std::string& path);

}  // namespace eng
