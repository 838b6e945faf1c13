/*
 * Finds required fields still empty after content was read and fails on the first one. CheckFields
 * asks each field's isSet test and goes down into nested structs, while the overload for objects
 * walks a tree and checks each registered component. Both borrow ctx to name the place and restore
 * it when nothing is missing.
 */
#include "engine/content/required_fields.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"

namespace eng {

namespace {
void CheckFields(const void* holder, const TypeInfo& type, const std::string& prefix, ReadContext& ctx) {
  type.ForEachField([&](const FieldInfo& f) {
    if (f.isSet && !f.isSet(holder)) {
      ctx.field = prefix + f.name;
      ctx.Fail("is required: " + type.name + " cannot do without it, and the content sets none");
    }
    // Names grow into a dotted path: field "b" in struct "a" is reported as "a.b". A struct type
    // the registry does not know is passed over.
    if (f.structAt) {
      if (const TypeInfo* nested = ctx.engine.types().Find(f.structType)) {
        CheckFields(f.structAt(holder), *nested, prefix + f.name + ".", ctx);
      }
    }
  });
}
}  // namespace

void CheckRequiredFields(const void* holder, const TypeInfo& type, ReadContext& ctx) {
  const std::string field = ctx.field;
  CheckFields(holder, type, "", ctx);
  ctx.field = field;
}

void CheckRequiredFields(const GameObject& root, const std::string& label, ReadContext& ctx) {
  const std::string object = ctx.object;
  // A lambda cannot call itself by name, so it is handed to itself as `self`.
  auto visit = [&](auto&& self, const GameObject& o, const std::string& path) -> void {
    for (const auto& c : o.components()) {
      const TypeInfo* type = ctx.engine.types().TypeOf(*c);
      if (type == nullptr) continue;
      ctx.object = path;
      CheckRequiredFields(static_cast<const Object*>(c.get()), *type, ctx);
    }
    for (const GameObject* child : o.children()) self(self, *child, path + "/" + child->name);
  };
  visit(visit, root, label.empty() ? root.Path() : label);
  ctx.object = object;
}

}  // namespace eng
