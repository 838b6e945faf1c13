/*
 * Builds one JSON snapshot from the engine: scene and time first, then the objects with their
 * components, then the loaded data assets. Field values come from the `write` functions the type
 * registry holds, so a newly registered field shows up without a change here.
 */
#include "engine/content/state_dump.h"

#include "engine/content/asset_store.h"
#include "engine/core/engine.h"
#include "engine/content/project_settings.h"

namespace eng {

namespace {
// Without type information the result is an empty object, not null. The holder is passed as an
// Object*, the form in which the registered accessors expect it.
Json DumpFields(const Object& holder, const TypeInfo* type, const WriteContext& w) {
  Json fields = Json::object();
  if (type != nullptr) {
    type->ForEachField([&](const FieldInfo& f) { fields[f.name] = f.write(static_cast<const Object*>(&holder), w); });
  }
  return fields;
}

// The nearest run-time state writer along the type's bases, or null.
const TypeInfo* WithState(const TypeInfo* type) {
  // The search starts at the type itself, so a derived type's writer is used before one of its
  // bases. A null type gives null.
  for (; type != nullptr; type = type->base) {
    if (type->state) return type;
  }
  return nullptr;
}
}  // namespace

nlohmann::json DumpState(const Engine& engine) {
  WriteContext w{engine};
  Json out;
  out["scene"] = engine.activeScene();
  out["frame"] = engine.time().frameCount;
  out["time"] = engine.time().time;
  out["timeScale"] = engine.time().timeScale;
  Json objects = Json::array();
  for (const GameObject* o : engine.objects()) {
    // Objects waiting to be destroyed are still in the engine's list, but count as gone.
    if (o->markedForDestruction()) continue;
    Json jo;
    jo["name"] = o->name;
    jo["path"] = o->Path();
    jo["tag"] = engine.project().TagName(o->tag());
    jo["layer"] = engine.project().LayerName(o->layer());
    jo["active"] = o->activeSelf();
    jo["activeInHierarchy"] = o->activeInHierarchy();
    Vec3 p = o->position();
    jo["position"] = Json::array({p.x, p.y, p.z});
    Json comps = Json::array();
    for (const auto& c : o->components()) {
      const TypeInfo* type = engine.types().TypeOf(*c);
      Json jc;
      // A component of an unregistered type is still listed, with "?" as its type and no fields.
      jc["type"] = type ? type->name : "?";
      jc["enabled"] = c->enabled();
      jc["fields"] = DumpFields(*c, type, w);
      // The "state" key is present only when the type or one of its bases has a writer.
      if (const TypeInfo* s = WithState(type)) jc["state"] = s->state(static_cast<const Object*>(c.get()), w);
      comps.push_back(std::move(jc));
    }
    jo["components"] = std::move(comps);
    objects.push_back(std::move(jo));
  }
  out["objects"] = std::move(objects);
  Json assets = Json::array();
  for (const DataAsset* a : engine.assets().loaded()) {
    const TypeInfo* type = engine.types().TypeOf(*a);
    Json ja;
    ja["path"] = a->assetPath();
    ja["type"] = type ? type->name : "?";
    ja["fields"] = DumpFields(*a, type, w);
    assets.push_back(std::move(ja));
  }
  out["assets"] = std::move(assets);
  return out;
}

}  // namespace eng
