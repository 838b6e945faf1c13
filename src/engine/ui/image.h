#pragma once
#include <algorithm>
#include <cmath>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/sprite.h"

namespace eng {

// A picture in a UI rectangle: a sprite (or a plain colour without one), tinted by `color`, cut
// from the left to `fillAmount` of its width (health bars).
class Image : public Component {
 public:
  Sprite sprite;
  Color color{1.0f, 1.0f, 1.0f, 1.0f};
  float fillAmount = 1.0f;
  bool raycastTarget = true;
  // Drawn at its own aspect, as large as it must be to cover the rectangle and cut where it
  // reaches past; `coverAnchor` (0..1 from the picture's top-left) is the point kept in place.
  bool cover = false;
  Vec2 coverAnchor{0.5f, 0.5f};

  // Set by a button each frame: its look's tint and, when it swaps pictures, the picture.
  Color tint{1.0f, 1.0f, 1.0f, 1.0f};
  Sprite lookSprite;

  const Sprite& shownSprite() const { return lookSprite ? lookSprite : sprite; }
  Color shownColor() const { return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a}; }
};

// The part of a w x h picture that covering a rectangle of rw x rh shows, in whole texels from the
// picture's top-left, cut about `anchor`.
struct CoverCut {
  int x = 0, y = 0, w = 0, h = 0;
};
inline CoverCut CoverCutOf(int w, int h, float rw, float rh, Vec2 anchor) {
  if (w <= 0 || h <= 0 || rw <= 0.0f || rh <= 0.0f) return {0, 0, w, h};
  const float scale = std::max(rw / static_cast<float>(w), rh / static_cast<float>(h));
  const int cw = std::clamp(static_cast<int>(std::lround(rw / scale)), 1, w);
  const int ch = std::clamp(static_cast<int>(std::lround(rh / scale)), 1, h);
  const float ax = std::clamp(anchor.x, 0.0f, 1.0f), ay = std::clamp(anchor.y, 0.0f, 1.0f);
  return {static_cast<int>(std::lround(static_cast<float>(w - cw) * ax)),
          static_cast<int>(std::lround(static_cast<float>(h - ch) * ay)), cw, ch};
}

}  // namespace eng
