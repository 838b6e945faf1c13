/*
 * Turns clip events from content into calls on components. Reading resolves the component type and
 * its operation once and refuses a mismatch, so a call later has only to find a component and
 * choose the form with or without an integer. PassesOver tells a stepping player which passes of a
 * clip reach an event, so each crossing gives one call.
 */
#include "engine/anim/clip_event.h"

#include <cmath>

#include "engine/content/field_traits.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"

namespace eng {

namespace {
Component* OnObject(const GameObject& object, const TypeInfo& type, const TypeRegistry& types) {
  for (const auto& c : object.components()) {
    const TypeInfo* t = types.TypeOf(*c);
    if (t != nullptr && t->IsA(type)) return c.get();
  }
  return nullptr;
}

// Takes the first match in the order of engine.objects(), passing over objects that are inactive
// or about to be destroyed.
Component* FirstLiveInScene(const Engine& engine, const TypeInfo& type) {
  for (const GameObject* o : engine.objects()) {
    if (o->markedForDestruction() || !o->activeInHierarchy()) continue;
    if (Component* c = OnObject(*o, type, engine.types())) return c;
  }
  return nullptr;
}
}  // namespace

bool ClipEvent::Call(GameObject& player) const {
  if (type == nullptr || op == nullptr) return false;
  Engine& engine = EngineOf(player.engine());
  Component* c = target == Target::Self ? OnObject(player, *type, engine.types()) : FirstLiveInScene(engine, *type);
  if (c == nullptr) return false;
  // A clip can reach a component before its start has run, and the operation may rely on what that
  // sets up.
  c->EnsureStarted();
  // Read has made sure that the matching form exists: callInt with an argument, call without.
  if (argument) {
    op->callInt(*c, *argument);
  } else {
    op->call(*c);
  }
  return true;
}

bool PassesOver(double eventTime, bool loop, double from, double to, long long& firstPass, long long& lastPass) {
  // Pass k reaches the event at k + eventTime; the step covers [from, to).
  firstPass = static_cast<long long>(std::ceil(from - eventTime));
  // The - 1 leaves an event exactly at `to` for the next step, which starts there. For an event at
  // 0.1 and a step from 0.9 to 1.2, first is ceil(0.8) = 1 and last is ceil(1.1) - 1 = 1: one
  // call, in pass 1.
  lastPass = static_cast<long long>(std::ceil(to - eventTime)) - 1;
  // An event at 1.0 and a step from 0 to 0.5 give -1 for both; raising first to 0 leaves the range
  // empty instead of calling the event in a pass before the start.
  if (firstPass < 0) firstPass = 0;
  if (!loop && lastPass > 0) lastPass = 0;
  return firstPass <= lastPass;
}

void FieldTraits<ClipEvent>::Read(ClipEvent& v, const Json& j, ReadContext& ctx) {
  if (!j.is_object()) ctx.Fail("expected a clip event {time, component, operation, argument, target}");
  for (auto it = j.begin(); it != j.end(); ++it) {
    const std::string& k = it.key();
    if (k != "time" && k != "component" && k != "operation" && k != "argument" && k != "target") {
      ctx.Fail("a clip event has no key '" + k + "' (it has time, component, operation, argument, target)");
    }
  }
  auto text = [&](const char* key) {
    if (!j.contains(key) || !j[key].is_string()) ctx.Fail(std::string("a clip event needs a \"") + key + "\" string");
    return j[key].get<std::string>();
  };
  // Filled apart from v, which is replaced only after the last check.
  ClipEvent e;
  if (!j.contains("time")) ctx.Fail("a clip event needs a \"time\" in seconds");
  FieldTraits<float>::Read(e.time, j["time"], ctx);
  if (!std::isfinite(e.time) || e.time < 0.0f) ctx.Fail("a clip event's time must be 0 or more seconds");
  e.component = text("component");
  e.operation = text("operation");
  if (j.contains("target")) {
    const std::string target = text("target");
    if (target != "self" && target != "scene") ctx.Fail("a clip event's target is \"self\" or \"scene\"");
    e.target = target == "scene" ? ClipEvent::Target::Scene : ClipEvent::Target::Self;
  }
  e.type = ctx.engine.types().Find(e.component);
  if (e.type == nullptr || e.type->kind != TypeKind::Component) ctx.Fail("unknown component type '" + e.component + "'");
  e.op = e.type->FindOperation(e.operation);
  if (e.op == nullptr) ctx.Fail(e.component + " has no operation '" + e.operation + "'");
  if (j.contains("argument")) {
    int a = 0;
    FieldTraits<int>::Read(a, j["argument"], ctx);
    e.argument = a;
    if (!e.op->callInt) ctx.Fail(e.component + "." + e.operation + " takes no argument");
  } else if (!e.op->call) {
    ctx.Fail(e.component + "." + e.operation + " needs an integer \"argument\"");
  }
  v = std::move(e);
}

Json FieldTraits<ClipEvent>::Write(const ClipEvent& v, const WriteContext&) {
  Json out = Json::object();
  out["time"] = v.time;
  out["component"] = v.component;
  out["operation"] = v.operation;
  if (v.argument) out["argument"] = *v.argument;
  out["target"] = v.target == ClipEvent::Target::Scene ? "scene" : "self";
  return out;
}

}  // namespace eng
