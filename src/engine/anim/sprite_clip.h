#pragma once
#include <string>
#include <vector>

#include "engine/anim/clip_event.h"
#include "engine/content/field_traits_fwd.h"
#include "engine/render/sprite.h"

namespace eng {

// A sprite animation: frames of a sheet shown at a fixed rate, once or looping.
struct SpriteClip {
  std::string atlas;                // content path of the sheet the frames come from
  std::vector<std::string> frames;  // frame names in that sheet (or full "sheet.json#frame" references)
  float rate = 12.0f;               // frames per second
  bool loop = true;
  std::vector<ClipEvent> events;  // in the order they are called when several fall in one step

  // The frames as pictures, resolved on load when there is a drawing subsystem (else empty).
  std::vector<Sprite> sprites;

  bool empty() const { return frames.empty(); }
  // Seconds of one pass; a clip without frames counts as one second, so time still runs.
  float length() const;
  // The frame shown at a normalised time (0 at the start, 1 after one pass; loops add 1 each).
  int FrameAt(double normalizedTime) const;
  // The picture of a frame; empty when unresolved.
  Sprite SpriteAt(int frame) const;
};

// Read as a plain struct, then each frame is looked up in its sheet, so a missing frame is a
// content error naming the field.
template <>
struct FieldTraits<SpriteClip> : PlainCopy<SpriteClip> {
  static void Read(SpriteClip& v, const Json& j, ReadContext& ctx);
  static Json Write(const SpriteClip& v, const WriteContext& w);
};

}  // namespace eng
