#include "engine/content/object_reader.h"

#include <algorithm>

#include "engine/content/content_files.h"
#include "engine/content/content_variants.h"
#include "engine/content/field_traits.h"
#include "engine/content/required_fields.h"
#include "engine/core/engine.h"
#include "engine/content/project_settings.h"

namespace eng {

namespace {
// No scene is built that deep; a deeper file is a mistake or an attack on the stack.
constexpr int kMaxObjectDepth = 64;
// Past a thousandfold, bodies and sprites leave what Box2D and the drawing can hold.
constexpr Range kScaleRange{-1000.0, 1000.0};

constexpr const char* kObjectKeys[] = {"name", "tag", "layer", "active", "position", "scale", "rotation",
                                       "components", "children"};

bool IsObjectKey(const std::string& key) {
  return std::find_if(std::begin(kObjectKeys), std::end(kObjectKeys), [&](const char* k) { return key == k; }) !=
         std::end(kObjectKeys);
}
}  // namespace

void ReadFields(void* holder, const TypeInfo& type, const Json& raw, ReadContext& ctx,
                std::initializer_list<const char*> skip) {
  Json scratch;
  const Json& j = ResolveVariants(raw, scratch, ctx);
  for (auto it = j.begin(); it != j.end(); ++it) {
    if (std::find_if(skip.begin(), skip.end(), [&](const char* k) { return it.key() == k; }) != skip.end()) continue;
    ctx.field = it.key();
    const FieldInfo* f = type.FindField(it.key());
    if (f == nullptr) ctx.Fail("type '" + type.name + "' has no field '" + it.key() + "'");
    f->read(holder, it.value(), ctx);
  }
  ctx.field.clear();
}

ContentError WrongKind(const std::string& file, const Json::exception& e) {
  return ContentError(file, "", "", std::string("a value of the wrong kind: ") + e.what());
}

const Json& ObjectReader::Resolved(const Json& j, ReadContext& ctx) {
  Json scratch;
  const Json& r = ResolveVariants(j, scratch, ctx);
  if (&r == &j) return j;
  resolved_.push_back(std::move(scratch));
  return resolved_.back();
}

GameObject& ObjectReader::Create(const Json& raw, GameObject* parent) {
  ReadContext ctx{engine_, file_, parent ? parent->Path() + "/?" : "?", ""};
  if (!raw.is_object()) ctx.Fail("expected an object");
  int depth = 0;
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
  GameObject& o = engine_.CreateStagedObject(name, parent);
  staged_.push_back(&o);
  if (parent == nullptr) roots_.push_back(&o);
  ctx.object = o.Path();
  for (auto it = j.begin(); it != j.end(); ++it) {
    ctx.field = it.key();
    if (!IsObjectKey(it.key())) ctx.Fail("unknown key (an object has name, tag, layer, active, position, scale, "
                                         "rotation, components, children)");
  }
  if (j.contains("tag")) {
    ctx.field = "tag";
    std::string tag;
    FieldTraits<std::string>::Read(tag, j["tag"], ctx);
    int index = engine_.project().TagIndex(tag);
    if (index < 0) ctx.Fail("unknown tag '" + tag + "' (tags are listed in project.json)");
    o.SetTag(index);
  }
  if (j.contains("layer")) {
    ctx.field = "layer";
    std::string layer;
    FieldTraits<std::string>::Read(layer, j["layer"], ctx);
    int index = engine_.project().LayerIndex(layer);
    if (index < 0) ctx.Fail("unknown layer '" + layer + "' (layers are listed in project.json)");
    o.SetLayer(index);
  }
  if (j.contains("active")) {
    ctx.field = "active";
    bool active = true;
    FieldTraits<bool>::Read(active, j["active"], ctx);
    o.SetActive(active);
  }
  if (j.contains("position")) {
    ctx.field = "position";
    FieldTraits<Vec3>::Read(o.localPosition, j["position"], ctx);
  }
  if (j.contains("scale")) {
    ctx.field = "scale";
    FieldTraits<Vec3>::Read(o.localScale, j["scale"], ctx);
    if (j["scale"].size() == 2) o.localScale.z = 1.0f;
    CheckInRange(o.localScale, kScaleRange, ctx);
  }
  if (j.contains("rotation")) {
    ctx.field = "rotation";
    FieldTraits<float>::Read(o.localRotation, j["rotation"], ctx);
  }
  if (j.contains("components")) {
    const Json& list = j["components"];
    ctx.field = "components";
    if (!list.is_array()) ctx.Fail("expected a list of components");
    for (std::size_t i = 0; i < list.size(); ++i) {
      ctx.field = "components[" + std::to_string(i) + "]";
      const Json& cj = Resolved(list[i], ctx);
      if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string()) {
        ctx.Fail("a component needs a \"type\" string");
      }
      const std::string typeName = cj["type"].get<std::string>();
      const TypeInfo* type = engine_.types().Find(typeName);
      if (type == nullptr || type->kind != TypeKind::Component || !type->create) {
        ctx.Fail("unknown component type '" + typeName + "'");
      }
      Component& c = engine_.AddComponent(o, *type);
      if (cj.contains("enabled")) {
        bool enabled = true;
        ctx.field = "components[" + std::to_string(i) + "].enabled";
        FieldTraits<bool>::Read(enabled, cj["enabled"], ctx);
        c.SetEnabled(enabled);
      }
      pending_.push_back({&c, type, &cj});
    }
  }
  if (j.contains("children")) {
    ctx.field = "children";
    if (!j["children"].is_array()) ctx.Fail("expected a list of objects");
    for (const auto& child : j["children"]) Create(child, &o);
  }
  return o;
}

void ObjectReader::SetFields() {
  for (const auto& p : pending_) {
    GameObject& o = p.component->gameObject();
    ReadContext ctx{engine_, file_, o.Path(), "", &o, &roots_};
    ReadFields(static_cast<Object*>(p.component), *p.type, *p.json, ctx, {"type", "enabled"});
    CheckRequiredFields(static_cast<const Object*>(p.component), *p.type, ctx);
  }
  pending_.clear();
}

std::vector<GameObject*> ReadSceneFile(Engine& engine, const std::string& path) {
  Json j = engine.content().ReadJson(path);
  ObjectReader reader(engine, path);
  try {
    if (!j.is_object() || !j.contains("objects") || !j["objects"].is_array()) {
      throw ContentError(path, "", "objects", "a scene file holds {\"objects\": [...]}");
    }
    for (const auto& o : j["objects"]) reader.Create(o, nullptr);
    reader.SetFields();
  } catch (const Json::exception& e) {
    engine.DiscardStaged(reader.roots());
    throw WrongKind(path, e);
  } catch (...) {
    engine.DiscardStaged(reader.roots());
    throw;
  }
  return reader.roots();
}

GameObject& ReadTemplateFile(Engine& engine, const std::string& path) {
  Json j = engine.content().ReadJson(path);
  ObjectReader reader(engine, path);
  try {
    if (!j.is_object() || !j.contains("object")) {
      throw ContentError(path, "", "object", "a template file holds {\"object\": {...}}");
    }
    reader.Create(j["object"], nullptr);
    reader.SetFields();
  } catch (const Json::exception& e) {
    engine.DiscardStaged(reader.roots());
    throw WrongKind(path, e);
  } catch (...) {
    engine.DiscardStaged(reader.roots());
    throw;
  }
  return *reader.roots().front();
}

}  // namespace eng
