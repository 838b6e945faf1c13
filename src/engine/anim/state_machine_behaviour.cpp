/*
 * Makes state behaviours from content. Reading creates one object of the named type and fills its
 * fields as a prototype, which copies of the BehaviourPrototype share and none may change.
 * Instantiate then creates a fresh object of that type and copies the registered fields over, so
 * each instance has its own values.
 */
#include "engine/anim/state_machine_behaviour.h"

#include <cassert>

#include "engine/content/content_variants.h"
#include "engine/content/field_traits.h"
#include "engine/core/engine.h"

namespace eng {

std::unique_ptr<StateMachineBehaviour> BehaviourPrototype::Instantiate() const {
  assert(type != nullptr && type->create && prototype);
  std::unique_ptr<Object> made = type->create();
  auto* behaviour = dynamic_cast<StateMachineBehaviour*>(made.get());
  assert(behaviour != nullptr);
  // Ownership passes to the raw pointer here; otherwise made would delete the object that is
  // returned.
  made.release();
  const CloneMap none;
  // Only registered fields are copied; other members keep what create() gave them.
  type->ForEachField([&](const FieldInfo& f) {
    f.copy(static_cast<const Object*>(prototype.get()), static_cast<Object*>(behaviour), none);
  });
  return std::unique_ptr<StateMachineBehaviour>(behaviour);
}

void FieldTraits<BehaviourPrototype>::Read(BehaviourPrototype& v, const Json& raw, ReadContext& ctx) {
  Json scratch;
  const Json& j = raw.is_object() ? ResolveVariants(raw, scratch, ctx) : raw;
  if (!j.is_object() || !j.contains("type") || !j["type"].is_string()) {
    ctx.Fail("a state behaviour is {\"type\": \"...\", <field>: <value>, ...}");
  }
  const std::string& name = j["type"].get_ref<const std::string&>();
  const TypeInfo* base = ctx.engine.types().Of<StateMachineBehaviour>();
  const TypeInfo* type = ctx.engine.types().Find(name);
  // The type must be an owned one that derives from StateMachineBehaviour and can be created,
  // which is what Instantiate asserts later.
  if (type == nullptr || type->kind != TypeKind::Owned || base == nullptr || !type->IsA(*base) || !type->create) {
    ctx.Fail("unknown state behaviour type '" + name + "'");
  }
  std::unique_ptr<Object> made = type->create();
  auto* behaviour = dynamic_cast<StateMachineBehaviour*>(made.get());
  assert(behaviour != nullptr && "a registered behaviour type must derive from StateMachineBehaviour");
  made.release();
  // Owned before the fields are read, so an error in ReadFields frees the object.
  std::shared_ptr<StateMachineBehaviour> owned(behaviour);
  // "type" chose the class and is no field of it, so it is exempted here.
  ReadFields(static_cast<Object*>(behaviour), *type, j, ctx, {"type"});
  v.type = type;
  v.prototype = std::move(owned);
}

Json FieldTraits<BehaviourPrototype>::Write(const BehaviourPrototype& v, const WriteContext& w) {
  Json out = Json::object();
  if (v.type == nullptr || !v.prototype) return out;
  out["type"] = v.type->name;
  v.type->ForEachField([&](const FieldInfo& f) { out[f.name] = f.write(static_cast<const Object*>(v.prototype.get()), w); });
  return out;
}

}  // namespace eng
