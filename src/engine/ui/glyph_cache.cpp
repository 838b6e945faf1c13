/*
 * Turns characters into kept textures with their sizes and advances, and decodes UTF-8 into the
 * characters to ask for. A text is drawn by calling NextCodePoint until its end and passing each
 * result to Get.
 */
#include "engine/ui/glyph_cache.h"

#include <SDL.h>
#include <SDL_ttf.h>

namespace eng {

const GlyphCache::Glyph& GlyphCache::Get(SDL_Renderer* renderer, TTF_Font* font, int size, char32_t ch) {
  // The font and renderer are not in the key, so one cache must keep to one font per size and one
  // renderer between Drops.
  const auto key = std::make_pair(size, ch);
  if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
  Glyph glyph;
  int minX = 0, maxX = 0, minY = 0, maxY = 0;
  if (TTF_GlyphMetrics32(font, static_cast<Uint32>(ch), &minX, &maxX, &minY, &maxY, &glyph.advance) != 0) glyph.advance = 0;
  // White, so that a colour mod can give the glyph any colour when it is copied.
  const SDL_Color white{255, 255, 255, 255};
  if (SDL_Surface* surface = TTF_RenderGlyph32_Blended(font, static_cast<Uint32>(ch), white)) {
    glyph.texture = SDL_CreateTextureFromSurface(renderer, surface);
    if (glyph.texture != nullptr) SDL_SetTextureBlendMode(glyph.texture, SDL_BLENDMODE_BLEND);
    glyph.w = surface->w;
    glyph.h = surface->h;
    SDL_FreeSurface(surface);
  }
  // Characters that could not be drawn are stored too, with a null texture, and are not tried
  // again.
  return glyphs_.emplace(key, glyph).first->second;
}

void GlyphCache::Drop() {
  for (auto& [key, glyph] : glyphs_)
    if (glyph.texture != nullptr) SDL_DestroyTexture(glyph.texture);
  glyphs_.clear();
}

// `at` must be below `length`, as the first byte is read unchecked.
char32_t NextCodePoint(const char* text, std::size_t length, std::size_t& at) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char first = byte(at);
  int extra = first < 0x80 ? 0 : (first >> 5) == 0x6 ? 1 : (first >> 4) == 0xE ? 2 : (first >> 3) == 0x1E ? 3 : -1;
  if (extra < 0 || at + static_cast<std::size_t>(extra) >= length) {
    ++at;
    return U'\uFFFD';
  }
  // The mask keeps the lead byte's payload. E2 82 AC has two more bytes: E2 & 0F gives 2, then 82
  // makes it 0x82 and AC makes it U+20AC.
  char32_t ch = extra == 0 ? first : first & (0x3F >> extra);
  for (int i = 1; i <= extra; ++i) {
    const unsigned char next = byte(at + static_cast<std::size_t>(i));
    if ((next & 0xC0) != 0x80) {
      ++at;
      return U'\uFFFD';
    }
    ch = (ch << 6) | (next & 0x3F);
  }
  at += static_cast<std::size_t>(extra) + 1;
  return ch;
}

}  // namespace eng
