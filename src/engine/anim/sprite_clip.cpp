/*
 * Maps a clip's normalised time to a frame number and that number to a picture, and reads clips
 * from content. Reading checks the events against the clip's length and resolves each frame in
 * order, so that sprites[i] is the picture of frames[i].
 */
#include "engine/anim/sprite_clip.h"

#include <cmath>

#include "engine/content/field_traits.h"
#include "engine/core/engine.h"
#include "engine/render/render_system.h"

namespace eng {

float SpriteClip::length() const {
  // A rate of 0 or less also counts as one second, so callers can divide by the length.
  if (frames.empty() || rate <= 0.0f) return 1.0f;
  return static_cast<float>(frames.size()) / rate;
}

int SpriteClip::FrameAt(double normalizedTime) const {
  const int count = static_cast<int>(frames.size());
  if (count == 0) return -1;
  if (normalizedTime < 0.0) normalizedTime = 0.0;
  if (!loop && normalizedTime >= 1.0) return count - 1;
  // Only the fraction counts within a pass: with 4 looping frames, 2.6 gives 0.6, then 0.6 * 4 =
  // 2.4, so frame 2.
  const double pass = normalizedTime - std::floor(normalizedTime);
  const int index = static_cast<int>(pass * count);
  return index < count ? index : count - 1;
}

Sprite SpriteClip::SpriteAt(int frame) const {
  if (frame < 0 || frame >= static_cast<int>(sprites.size())) return {};
  return sprites[static_cast<std::size_t>(frame)];
}

void FieldTraits<SpriteClip>::Read(SpriteClip& v, const Json& j, ReadContext& ctx) {
  SpriteClip clip;
  ReadFields(&clip, StructTypeOf(typeid(SpriteClip), ctx.engine), j, ctx);
  for (std::size_t i = 0; i < clip.events.size(); ++i) {
    // Past the end an event would fall into the next pass of a loop, or never be reached.
    if (clip.events[i].time > clip.length() + 1e-4f) {
      ctx.field += ".events[" + std::to_string(i) + "].time";
      ctx.Fail("the clip is " + std::to_string(clip.length()) + " s long; an event must fall inside it");
    }
  }
  if (RenderSystem* render = ctx.engine.system<RenderSystem>()) {
    for (std::size_t i = 0; i < clip.frames.size(); ++i) {
      const std::string& name = clip.frames[i];
      // A bare frame name is looked up in the clip's own atlas; a name with '#' already carries
      // its sheet.
      const std::string reference = name.find('#') != std::string::npos ? name : clip.atlas + "#" + name;
      clip.sprites.push_back(ResolveSprite(render->atlases(), reference, ctx.file, ctx.object,
                                           ctx.field + ".frames[" + std::to_string(i) + "]"));
    }
  }
  v = std::move(clip);
}

Json FieldTraits<SpriteClip>::Write(const SpriteClip& v, const WriteContext& w) {
  return WriteStruct(&v, StructTypeOf(typeid(SpriteClip), w.engine), w);
}

}  // namespace eng
