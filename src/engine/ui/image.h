#pragma once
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

  // Set by a button each frame: its look's tint and, when it swaps pictures, the picture.
  Color tint{1.0f, 1.0f, 1.0f, 1.0f};
  Sprite lookSprite;

  const Sprite& shownSprite() const { return lookSprite ? lookSprite : sprite; }
  Color shownColor() const { return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a}; }
};

}  // namespace eng
