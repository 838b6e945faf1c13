#pragma once
#include <string>
#include <string_view>

#include "engine/content/field_traits_fwd.h"
#include "engine/render/texture_atlas.h"

namespace eng {

class AtlasLibrary;

// A picture: one frame of a loaded sheet. Cheap to copy; empty when unset. Content names it
// "art/hero.json#idle_0" (the sheet's content path, '#', the frame name).
struct Sprite {
  TextureAtlas* atlas = nullptr;
  int frame = -1;

  explicit operator bool() const { return atlas != nullptr && frame >= 0; }
  const AtlasFrame& Frame() const { return atlas->frame(frame); }
  // Size in world units.
  float width() const { return static_cast<float>(Frame().shownWidth()) / atlas->pixelsPerUnit(); }
  float height() const { return static_cast<float>(Frame().shownHeight()) / atlas->pixelsPerUnit(); }
  std::string Name() const;
  // The same sheet's frame of that name; empty when there is none.
  Sprite WithFrame(std::string_view name) const;
  friend bool operator==(const Sprite&, const Sprite&) = default;
};

// Resolves "sheet.json#frame". Throws ContentError naming `file` and `field` when the sheet or
// the frame is missing.
Sprite ResolveSprite(AtlasLibrary& library, std::string_view reference, const std::string& file,
                     const std::string& object, const std::string& field);

// Without a drawing subsystem (tests of other areas) sprites are read as empty.
template <>
struct FieldTraits<Sprite> : PlainCopy<Sprite> {
  static void Read(Sprite& v, const Json& j, ReadContext& ctx);
  static Json Write(const Sprite& v, const WriteContext& w);
};

}  // namespace eng
