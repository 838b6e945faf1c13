#pragma once
#include "engine/ui/ui_painter.h"

struct SDL_Renderer;

namespace eng {

class FontLibrary;

// Draws UI elements with an SDL renderer whose logical size is the UI view.
class SdlUiPainter : public UiPainter {
 public:
  SdlUiPainter(SDL_Renderer* renderer, FontLibrary& fonts) : renderer_(renderer), fonts_(fonts) {}

  void DrawImage(const Image& image, const Rect& rect) override;
  void DrawText(Text& text, const Rect& rect) override;

 private:
  SDL_Renderer* renderer_;
  FontLibrary& fonts_;
};

}  // namespace eng
