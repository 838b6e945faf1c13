/*
 * Binds a JSON callback entry to a live component and an operation, and runs it later. Read looks
 * up the object, the component type and the operation in that order and fills the callback after
 * the checks have passed, so Invoke needs no names. The code after each Fail relies on Fail not
 * returning. Copy points a cloned callback at the cloned target.
 */
#include "engine/ui/ui_callback.h"

#include "engine/content/field_traits.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"

namespace eng {

void UiCallback::Invoke() const {
  Component* c = target.get();
  if (c == nullptr || op == nullptr) return;
  c->EnsureStarted();
  // When the operation lacks the form that fits the argument's presence, nothing runs; Read
  // refuses such a binding.
  if (argument && op->callInt) {
    op->callInt(*c, *argument);
  } else if (!argument && op->call) {
    op->call(*c);
  }
}

void InvokeAll(const UiCallbackList& list) {
  // Index loop: a callback may load a scene or change the list's owner.
  for (std::size_t i = 0; i < list.size(); ++i) list[i].Invoke();
}

namespace {
std::string StringKey(const Json& j, const char* key, ReadContext& ctx) {
  if (!j.contains(key) || !j[key].is_string()) ctx.Fail(std::string("a callback needs a \"") + key + "\" string");
  return j[key].get<std::string>();
}

// Also accepts a type derived from the named one. With several matches the first in component
// order is bound.
Component* FindComponentOfType(const GameObject& object, const TypeInfo& type, const TypeRegistry& types) {
  for (const auto& c : object.components()) {
    const TypeInfo* t = types.TypeOf(*c);
    if (t != nullptr && t->IsA(type)) return c.get();
  }
  return nullptr;
}
}  // namespace

void FieldTraits<UiCallback>::Read(UiCallback& v, const Json& j, ReadContext& ctx) {
  if (!j.is_object()) ctx.Fail("expected a callback {target, component, operation, argument}");
  // Unknown keys are refused, so a misspelt "argument" is reported and not silently dropped.
  for (auto it = j.begin(); it != j.end(); ++it) {
    const std::string& k = it.key();
    if (k != "target" && k != "component" && k != "operation" && k != "argument") {
      ctx.Fail("a callback has no key '" + k + "' (it has target, component, operation, argument)");
    }
  }
  const std::string path = StringKey(j, "target", ctx);
  const std::string typeName = StringKey(j, "component", ctx);
  const std::string opName = StringKey(j, "operation", ctx);
  GameObject* object = ResolveObjectPath(path, ctx);
  const TypeInfo* type = ctx.engine.types().Find(typeName);
  if (type == nullptr || type->kind != TypeKind::Component) ctx.Fail("unknown component type '" + typeName + "'");
  Component* c = FindComponentOfType(*object, *type, ctx.engine.types());
  if (c == nullptr) ctx.Fail("object '" + path + "' has no " + typeName);
  const OperationInfo* op = type->FindOperation(opName);
  if (op == nullptr) ctx.Fail(typeName + " has no operation '" + opName + "'");
  std::optional<int> argument;
  // An argument needs the integer form and its absence the plain form; an operation that has both
  // can be bound either way.
  if (j.contains("argument")) {
    int a = 0;
    FieldTraits<int>::Read(a, j["argument"], ctx);
    argument = a;
    if (!op->callInt) ctx.Fail(typeName + "." + opName + " takes no argument");
  } else if (!op->call) {
    ctx.Fail(typeName + "." + opName + " needs an integer \"argument\"");
  }
  v.target = c;
  v.op = op;
  v.argument = argument;
  v.component = typeName;
}

Json FieldTraits<UiCallback>::Write(const UiCallback& v, const WriteContext&) {
  Json out = Json::object();
  out["target"] = WriteRefTarget(v.target.get());
  out["component"] = v.component;
  out["operation"] = v.op ? Json(v.op->name) : Json();
  if (v.argument) out["argument"] = *v.argument;
  return out;
}

void FieldTraits<UiCallback>::Copy(const UiCallback& src, UiCallback& dst, const CloneMap& map) {
  dst = src;
  // A target outside the cloned objects is not in the map, so the copy keeps calling the original
  // component.
  auto it = map.find(src.target.get());
  if (it != map.end()) dst.target = Ref<Component>(static_cast<Component*>(it->second));
}

}  // namespace eng
