#pragma once
#include "engine/core/math.h"
#include "engine/ui/rect.h"

namespace eng {

class Image;
class ParticleSystem;
class Text;

// Draws UI elements into the logical view; the drawing subsystem provides one per frame.
class UiPainter {
 public:
  virtual ~UiPainter() = default;
  virtual void DrawImage(const Image& image, const Rect& rect) = 0;
  virtual void DrawText(Text& text, const Rect& rect) = 0;
  // The live particles of an emitter on a canvas, placed about its element's rectangle.
  virtual void DrawParticles(const ParticleSystem& system, const Rect& rect) = 0;
};

}  // namespace eng
