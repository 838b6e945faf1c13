/*
 * Turns the JSON of scene and template files into staged objects in two passes.
 * ObjectReader::Create walks the tree, makes each object with its settings and components, and
 * queues one pending entry per component. SetFields then works through that queue, at a time when
 * the objects a path may name already exist. The list of roots is shared: SetFields resolves paths
 * from it, and ReadOrDiscard uses it to throw away what was staged when either pass throws.
 * SetFields must therefore come after the last Create.
 */
#include "engine/content/object_reader.h"

#include <cassert>
#include <deque>

#include "engine/content/content_files.h"
#include "engine/content/content_variants.h"
#include "engine/content/field_traits.h"
#include "engine/content/project_settings.h"
#include "engine/content/required_fields.h"
#include "engine/core/engine.h"
#include "engine/core/staging.h"

namespace eng {

namespace {
// No scene is built that deep; a deeper file is a mistake or an attack on the stack.
constexpr int kMaxObjectDepth = 64;
// Past a thousandfold, bodies and sprites leave what Box2D and the drawing can hold.
constexpr Range kScaleRange{-1000.0, 1000.0};

// Tags and layers share this lookup; `find` picks the table. Fail does not return, so a caller
// gets only an index the table knows, never the negative one.
int ProjectIndex(const Json& v, ReadContext& ctx, const char* what, int (ProjectSettings::*find)(std::string_view) const) {
  std::string name;
  FieldTraits<std::string>::Read(name, v, ctx);
  int index = (ctx.engine.project().*find)(name);
  if (index < 0) ctx.Fail("unknown " + std::string(what) + " '" + name + "' (" + what + "s are listed in project.json)");
  return index;
}

// Takes whatever is neither position nor scale as the rotation, so the key must be checked before.
// Create does that with IsObjectKey and by trying ReadObjectSetting first.
void ReadTransform(GameObject& o, const std::string& key, const Json& v, ReadContext& ctx) {
  if (key == "position") {
    FieldTraits<Vec3>::Read(o.localPosition, v, ctx);
  } else if (key == "scale") {
    FieldTraits<Vec3>::Read(o.localScale, v, ctx);
    // A scale of two numbers says nothing about depth: [2, 3] ends as (2, 3, 1), whatever the
    // vector reader leaves in z.
    if (v.size() == 2) o.localScale.z = 1.0f;
    CheckInRange(o.localScale, kScaleRange, ctx);
  } else {
    FieldTraits<float>::Read(o.localRotation, v, ctx);
  }
}

// The keys of an object in the order they are read; "name" comes first, as the object is made
// with it, and "components" and "children" last.
constexpr const char* kObjectKeys[] = {"name", "tag", "layer", "active", "position", "scale", "rotation",
                                       "components", "children"};

bool IsObjectKey(const std::string& key) {
  for (const char* k : kObjectKeys) {
    if (key == k) return true;
  }
  return false;
}

// Holds pointers into the JSON it reads until the fields are set: it lives only inside the
// readers below, within the life of the document they give it.
class ObjectReader {
 public:
  ObjectReader(Engine& engine, const std::string& file) : engine_(engine), file_(file) {}

  // Creates the object (and its subtree) without setting component fields yet.
  void Create(const Json& j, GameObject* parent);
  // Sets every component field of everything created so far.
  void SetFields();
  const std::vector<GameObject*>& roots() const { return roots_; }

 private:
  // A component that exists but has no field values yet. `json` points at its entry, either in the
  // caller's document or in resolved_.
  struct PendingFields {
    Component* component;
    const TypeInfo* type;
    const Json* json;
  };

  // `j`, or a copy with its platform variants resolved, kept as long as the reader.
  const Json& Resolved(const Json& j, ReadContext& ctx);
  void CreateComponents(GameObject& o, const Json& list, ReadContext& ctx);

  Engine& engine_;
  const std::string& file_;
  // A deque because push_back leaves its elements where they are. References from Resolved stay in
  // use up the recursion and in pending_ while more copies are added; a vector would move them.
  std::deque<Json> resolved_;
  std::vector<GameObject*> roots_;
  std::vector<PendingFields> pending_;
};

// An unchanged address means the input had nothing to resolve and can be used as it is. Otherwise
// the result lies in `scratch`, which ends with this call, so it is moved into resolved_ first.
const Json& ObjectReader::Resolved(const Json& j, ReadContext& ctx) {
  Json scratch;
  const Json& r = ResolveVariants(j, scratch, ctx);
  if (&r == &j) return j;
  resolved_.push_back(std::move(scratch));
  return resolved_.back();
}

void ObjectReader::Create(const Json& raw, GameObject* parent) {
  // The name is not read yet, so until the object exists errors show "?" in its place, such as
  // "Level/?" under a parent at "Level".
  ReadContext ctx{engine_, file_, parent ? parent->Path() + "/?" : "?", ""};
  if (!raw.is_object()) ctx.Fail("expected an object");
  int depth = 0;
  // Counts the ancestors: a root has 0, and an object with 63 is the deepest accepted, which makes
  // 64 levels. The check comes before anything is created or recursed into.
  for (const GameObject* p = parent; p != nullptr; p = p->parent()) ++depth;
  if (depth >= kMaxObjectDepth) {
    ctx.field = "children";
    ctx.Fail("objects nest deeper than " + std::to_string(kMaxObjectDepth) + " levels");
  }
  const Json& j = Resolved(raw, ctx);
  std::string name = "object";
  if (j.contains("name")) {
    ctx.field = "name";
    FieldTraits<std::string>::Read(name, j["name"], ctx);
  }
  GameObject& o = Staging::CreateObject(engine_, name, parent);
  // Listed at once, so that a failure on any later line still finds this root to discard. Children
  // are reached through their parent and stay out of the list.
  if (parent == nullptr) roots_.push_back(&o);
  ctx.object = o.Path();
  // The loop after this one looks up known keys only and would pass over a misspelt one in
  // silence, so every key is checked here first.
  for (auto it = j.begin(); it != j.end(); ++it) {
    ctx.field = it.key();
    if (!IsObjectKey(it.key())) ctx.Fail("unknown key (an object has name, tag, layer, active, position, scale, "
                                         "rotation, components, children)");
  }
  // Follows the order of kObjectKeys, not that of the document, so an object has its settings and
  // transform before its components are added, and its components before its children.
  for (const char* key : kObjectKeys) {
    auto it = j.find(key);
    if (it == j.end() || it.key() == "name") continue;
    ctx.field = key;
    if (it.key() == "components") {
      CreateComponents(o, *it, ctx);
    } else if (it.key() == "children") {
      if (!it->is_array()) ctx.Fail("expected a list of objects");
      for (const auto& child : *it) Create(child, &o);
    } else if (!ReadObjectSetting(o, it.key(), *it, ctx)) {
      ReadTransform(o, it.key(), *it, ctx);
    }
  }
}

void ObjectReader::CreateComponents(GameObject& o, const Json& list, ReadContext& ctx) {
  if (!list.is_array()) ctx.Fail("expected a list of components");
  for (std::size_t i = 0; i < list.size(); ++i) {
    // Errors name the entry by its place, such as "components[2]", or "components[2].enabled"
    // while the switch is read.
    ctx.field = "components[" + std::to_string(i) + "]";
    const Json& cj = Resolved(list[i], ctx);
    if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string()) {
      ctx.Fail("a component needs a \"type\" string");
    }
    const std::string& typeName = cj["type"].get_ref<const std::string&>();
    const TypeInfo* type = engine_.types().Find(typeName);
    // `create` is empty for a component type that is abstract or has no default constructor.
    // Content cannot make one, so it is refused like an unknown name.
    if (type == nullptr || type->kind != TypeKind::Component || !type->create) {
      ctx.Fail("unknown component type '" + typeName + "'");
    }
    Component& c = engine_.AddComponent(o, *type);
    if (cj.contains("enabled")) {
      bool enabled = true;
      ctx.field += ".enabled";
      FieldTraits<bool>::Read(enabled, cj["enabled"], ctx);
      c.SetEnabled(enabled);
    }
    // The address stays good until SetFields: `cj` is part of the caller's document or of
    // resolved_, not a local copy.
    pending_.push_back({&c, type, &cj});
  }
}

void ObjectReader::SetFields() {
  for (const auto& p : pending_) {
    GameObject& o = p.component->gameObject();
    // The object and the roots go into the context so that paths like "./B" and "A/B" can be
    // resolved while fields are read.
    ReadContext ctx{engine_, file_, o.Path(), "", &o, &roots_};
    // CreateComponents has already used "type" and "enabled", which are not fields of the
    // component type. Required fields are checked after the read, when content has had its chance
    // to set them.
    ReadFields(static_cast<Object*>(p.component), *p.type, *p.json, ctx, {"type", "enabled"});
    CheckRequiredFields(static_cast<const Object*>(p.component), *p.type, ctx);
  }
  pending_.clear();
}
}  // namespace

bool ReadObjectSetting(GameObject& o, const std::string& key, const Json& value, ReadContext& ctx) {
  if (key == "tag") {
    o.SetTag(ProjectIndex(value, ctx, "tag", &ProjectSettings::TagIndex));
  } else if (key == "layer") {
    o.SetLayer(ProjectIndex(value, ctx, "layer", &ProjectSettings::LayerIndex));
  } else if (key == "active") {
    bool active = true;
    FieldTraits<bool>::Read(active, value, ctx);
    o.SetActive(active);
  } else {
    return false;
  }
  return true;
}

ContentError WrongKind(const std::string& file, const Json::exception& e) {
  return ContentError(file, "", "", std::string("a value of the wrong kind: ") + e.what());
}

void ReadOrDiscard(Engine& engine, const std::string& file, const std::vector<GameObject*>& roots,
                   const std::function<void()>& read) {
  // `roots` refers to the reader's own list, so at the time of the catch it holds the roots made
  // up to the failure. Errors other than the JSON library's go on unchanged once the objects are
  // gone.
  try {
    read();
  } catch (const Json::exception& e) {
    Staging::Discard(engine, roots);
    throw WrongKind(file, e);
  } catch (...) {
    Staging::Discard(engine, roots);
    throw;
  }
}

std::vector<GameObject*> ReadObjects(Engine& engine, const std::string& file, const Json& objects) {
  assert(objects.is_array());
  ObjectReader reader(engine, file);
  ReadOrDiscard(engine, file, reader.roots(), [&] {
    // All roots are created before any field is set, so a field in the first root may name an
    // object in the last.
    for (const auto& o : objects) reader.Create(o, nullptr);
    reader.SetFields();
  });
  return reader.roots();
}

std::vector<GameObject*> ReadSceneFile(Engine& engine, const std::string& path) {
  Json j = engine.content().ReadJson(path);
  if (!j.is_object() || !j.contains("objects") || !j["objects"].is_array()) {
    throw ContentError(path, "", "objects", "a scene file holds {\"objects\": [...]}");
  }
  // `j` lives until ReadObjects returns, which the pointers kept by the reader depend on.
  return ReadObjects(engine, path, j["objects"]);
}

GameObject& ReadTemplateFile(Engine& engine, const std::string& path) {
  Json j = engine.content().ReadJson(path);
  if (!j.is_object() || !j.contains("object")) {
    throw ContentError(path, "", "object", "a template file holds {\"object\": {...}}");
  }
  ObjectReader reader(engine, path);
  ReadOrDiscard(engine, path, reader.roots(), [&] {
    reader.Create(j["object"], nullptr);
    reader.SetFields();
  });
  // Create was called without a parent, so unless it threw there is exactly one root here.
  return *reader.roots().front();
}

}  // namespace eng
