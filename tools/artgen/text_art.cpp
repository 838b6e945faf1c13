/*
 * Turns text into a mask through SDL_ttf and paints captions from that mask. StyledText layers a
 * shadow, a widened rim and the gradient letters, in that order, all taken from one TextMask
 * result. SDL_ttf must be initialised before either is called, or the font does not open and
 * nothing is drawn.
 */
#include "text_art.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdio>

namespace artgen {

Mask TextMask(const std::string& font, int size, const std::string& text, int w, int h, float cx, float cy) {
  Mask m(w, h);
  TTF_Font* f = TTF_OpenFont(font.c_str(), size);
  if (f == nullptr) {
    std::fprintf(stderr, "artgen: cannot open font '%s': %s\n", font.c_str(), TTF_GetError());
    return m;
  }
  SDL_Surface* s = TTF_RenderUTF8_Blended(f, text.c_str(), SDL_Color{255, 255, 255, 255});
  TTF_CloseFont(f);
  if (s == nullptr) return m;
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(s);
  if (argb == nullptr) {
    std::fprintf(stderr, "artgen: cannot convert the text '%s': %s\n", text.c_str(), SDL_GetError());
    return m;
  }
  int ox = static_cast<int>(cx - argb->w / 2.0f), oy = static_cast<int>(cy - argb->h / 2.0f);
  for (int y = 0; y < argb->h; ++y)
    for (int x = 0; x < argb->w; ++x) {
      // `pitch` counts bytes and can exceed the visible row, so it is turned into 4-byte pixels to
      // find the row's start.
      auto p = static_cast<const std::uint32_t*>(argb->pixels)[y * (argb->pitch / 4) + x];
      // Alpha is the top byte; pixels at least half covered count, so the mask has hard edges.
      if ((p >> 24) >= 128) m.Set(ox + x, oy + y);
    }
  SDL_FreeSurface(argb);
  return m;
}

void StyledText(Canvas& c, const std::string& font, int size, const std::string& text, float cx, float cy, Rgb top,
                Rgb bottom, Rgb outline, int outlineWidth) {
  Mask m = TextMask(font, size, text, c.w(), c.h(), cx, cy);
  Mask rim = m;
  rim.Dilate(outlineWidth);
  Mask shadow(c.w(), c.h());
  // Grows with the outline: a width of 2 shifts by 2 px, a width of 6 by 4.
  int shift = std::max(2, outlineWidth / 2 + 1);
  for (int y = 0; y < c.h(); ++y)
    for (int x = 0; x < c.w(); ++x)
      if (rim.at(x - shift, y - shift)) shadow.Set(x, y);
  c.Fill(shadow, WithAlpha(Hex(0x000000), 90));
  c.Fill(rim, outline);
  // Starting inverted leaves y0 > y1 for an empty mask, so the gradient loop is skipped.
  int y0 = c.h(), y1 = 0;
  for (int y = 0; y < c.h(); ++y)
    for (int x = 0; x < c.w(); ++x)
      if (m.at(x, y)) {
        y0 = std::min(y0, y);
        y1 = std::max(y1, y);
      }
  for (int y = y0; y <= y1; ++y)
    for (int x = 0; x < c.w(); ++x)
      if (m.at(x, y)) {
        Rgb col = Mix(top, bottom, y1 > y0 ? static_cast<float>(y - y0) / (y1 - y0) : 0);
        // Pixels with no letter two rows above them are lightened, which gives upper edges a
        // highlight.
        if (!m.at(x, y - 2)) col = Mix(col, Hex(0xFFFFFF), 0.45f);
        c.Put(x, y, col);
      }
}

}  // namespace artgen
