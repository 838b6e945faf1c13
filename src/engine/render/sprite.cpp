/*
 * Turns "sheet#frame" references into sprites and back. Read sends content text through
 * ResolveSprite, which splits it, loads the sheet and looks up the frame; Write uses Name to join
 * the two parts again. An unset sprite is null in content.
 */
#include "engine/render/sprite.h"

#include "engine/content/field_traits.h"
#include "engine/core/engine.h"
#include "engine/render/atlas_library.h"
#include "engine/render/render_system.h"

namespace eng {

std::string Sprite::Name() const { return *this ? atlas->path() + "#" + Frame().name : std::string(); }

Sprite Sprite::WithFrame(std::string_view name) const {
  if (atlas == nullptr) return {};
  int index = atlas->FrameIndex(name);
  return index >= 0 ? Sprite{atlas, index} : Sprite{};
}

Sprite ResolveSprite(AtlasLibrary& library, std::string_view reference, const std::string& file,
                     const std::string& object, const std::string& field) {
  // Splits at the first '#', so a frame name may hold one but a sheet path may not: "a.json#b#c"
  // is frame "b#c" of a.json. Both sides must be non-empty.
  auto hash = reference.find('#');
  if (hash == std::string_view::npos || hash == 0 || hash + 1 == reference.size())
    throw ContentError(file, object, field, "expected \"sheet.json#frame\", got \"" + std::string(reference) + "\"");
  TextureAtlas& atlas = library.Load(std::string(reference.substr(0, hash)));
  std::string_view frame = reference.substr(hash + 1);
  int index = atlas.FrameIndex(frame);
  if (index < 0) throw ContentError(file, object, field, "the sheet " + atlas.path() + " has no frame '" + std::string(frame) + "'");
  return {&atlas, index};
}

void FieldTraits<Sprite>::Read(Sprite& v, const Json& j, ReadContext& ctx) {
  if (j.is_null()) {
    v = {};
    return;
  }
  if (!j.is_string()) ctx.Fail("expected \"sheet.json#frame\", got " + std::string(j.type_name()));
  RenderSystem* render = ctx.engine.system<RenderSystem>();
  // The reference is not kept here, so writing this sprite back gives null.
  if (render == nullptr) {
    v = {};
    return;
  }
  v = ResolveSprite(render->atlases(), j.get<std::string>(), ctx.file, ctx.object, ctx.field);
}

Json FieldTraits<Sprite>::Write(const Sprite& v, const WriteContext&) { return v ? Json(v.Name()) : Json(); }

}  // namespace eng
