#pragma once
#include "engine/ui/ui_painter.h"

#include <SDL.h>

#include "engine/core/math.h"
typedef struct _TTF_Font TTF_Font;

namespace eng {

class DirectUiDrawing;
class FontLibrary;
class GlyphCache;

// Draws UI elements with an SDL renderer whose logical size is the UI view.
class SdlUiPainter : public UiPainter {
 public:
  // `direct`, when given, takes the fills and scaled copies it can draw on the frame's pixels.
  SdlUiPainter(SDL_Renderer* renderer, FontLibrary& fonts, GlyphCache& glyphs, DirectUiDrawing* direct = nullptr)
      : renderer_(renderer), fonts_(fonts), glyphs_(glyphs), direct_(direct) {}

  void DrawImage(const Image& image, const Rect& rect) override;
  void DrawText(Text& text, const Rect& rect) override;
  void DrawParticles(const ParticleSystem& system, const Rect& rect) override;

 private:
  void DrawGlyphs(const Text& text, TTF_Font* font, const Rect& rect);
  void DrawStretched(const Image& image, const Rect& rect, const SDL_Rect& dst, float fill);
  void CopyPicture(SDL_Texture* texture, const SDL_Rect& frame, const SDL_Rect& src, const SDL_Rect& dst, Color c);

  SDL_Renderer* renderer_;
  FontLibrary& fonts_;
  GlyphCache& glyphs_;
  DirectUiDrawing* direct_;
};

}  // namespace eng
