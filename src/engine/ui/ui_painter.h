#pragma once
#include "engine/core/math.h"
#include "engine/ui/rect.h"

namespace eng {

class Image;
class Text;

// Draws UI elements into the logical view; the drawing subsystem provides one per frame.
class UiPainter {
 public:
  virtual ~UiPainter() = default;
  virtual void DrawImage(const Image& image, const Rect& rect) = 0;
  virtual void DrawText(Text& text, const Rect& rect) = 0;
};

}  // namespace eng
