#include "engine/ui/sdl_ui_painter.h"

#include <cmath>

#include <SDL.h>
#include <SDL_ttf.h>

#include "engine/ui/direct_ui_drawing.h"
#include "engine/ui/font_library.h"
#include "engine/ui/glyph_cache.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/text_texture.h"

namespace eng {

namespace {
Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(std::fmin(std::fmax(v, 0.0f), 1.0f) * 255.0f)); }

// Whole pixels keep UI edges crisp and frames identical between runs.
SDL_Rect Pixels(float x, float y, float w, float h) {
  int left = static_cast<int>(std::lround(x));
  int top = static_cast<int>(std::lround(y));
  return {left, top, static_cast<int>(std::lround(x + w)) - left, static_cast<int>(std::lround(y + h)) - top};
}

int Column(TextAnchor a) { return static_cast<int>(a) % 3; }  // 0 left, 1 centre, 2 right
int Row(TextAnchor a) { return static_cast<int>(a) / 3; }     // 0 upper, 1 middle, 2 lower

int WrappedAlign(TextAnchor a) {
  switch (Column(a)) {
    case 1: return TTF_WRAPPED_ALIGN_CENTER;
    case 2: return TTF_WRAPPED_ALIGN_RIGHT;
    default: return TTF_WRAPPED_ALIGN_LEFT;
  }
}

void RebuildText(SDL_Renderer* renderer, TTF_Font* font, Text& text, int wrapWidth, int align) {
  auto& cache = text.cache();
  if (!cache) cache = std::make_unique<TextTexture>();
  cache->text = text.text;
  cache->fontSize = text.fontSize;
  cache->wrapWidth = wrapWidth;
  cache->align = align;
  cache->Reset(nullptr, 0, 0);
  ++text.rebuilds;
  if (text.text.empty()) return;
  const SDL_Color white{255, 255, 255, 255};
  TTF_SetFontWrappedAlign(font, align);
  SDL_Surface* surface = wrapWidth > 0 ? TTF_RenderUTF8_Blended_Wrapped(font, text.text.c_str(), white, wrapWidth)
                                       : TTF_RenderUTF8_Blended(font, text.text.c_str(), white);
  if (surface == nullptr) return;
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
  if (texture != nullptr) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  cache->Reset(texture, surface->w, surface->h);
  SDL_FreeSurface(surface);
}
}  // namespace

void SdlUiPainter::DrawImage(const Image& image, const Rect& rect) {
  const Color c = image.shownColor();
  const float fill = std::fmin(std::fmax(image.fillAmount, 0.0f), 1.0f);
  if (fill <= 0.0f || c.a <= 0.0f) return;
  const Sprite& sprite = image.shownSprite();
  const SDL_Rect dst = Pixels(rect.x, rect.y, rect.w * fill, rect.h);
  if (!sprite) {
    const SDL_Color color{Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)};
    if (direct_ != nullptr && direct_->Fill(dst, color)) return;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
    SDL_RenderFillRect(renderer_, &dst);
    return;
  }
  SDL_Texture* texture = sprite.atlas->TextureFor(renderer_);
  if (texture == nullptr) return;
  const AtlasFrame& f = sprite.Frame();
  SDL_Rect src{f.x, f.y, f.w, f.h};
  if (image.cover) {
    const CoverCut cut = CoverCutOf(f.w, f.h, rect.w, rect.h, image.coverAnchor);
    src = {f.x + cut.x, f.y + cut.y, cut.w, cut.h};
  }
  src.w = static_cast<int>(std::lround(static_cast<float>(src.w) * fill));
  const BlendMod mod{Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)};
  if (direct_ != nullptr && direct_->Copy(texture, SDL_Rect{f.x, f.y, f.w, f.h}, src, dst, mod)) return;
  SDL_SetTextureColorMod(texture, Byte(c.r), Byte(c.g), Byte(c.b));
  SDL_SetTextureAlphaMod(texture, Byte(c.a));
  SDL_RenderCopy(renderer_, texture, &src, &dst);
  // The sheet is shared with the world's sprites.
  SDL_SetTextureColorMod(texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(texture, 255);
}

void SdlUiPainter::DrawGlyphs(const Text& text, TTF_Font* font, const Rect& rect) {
  const char* s = text.text.data();
  const std::size_t n = text.text.size();
  int width = 0, height = 0;
  for (std::size_t at = 0; at < n;) {
    const GlyphCache::Glyph& g = glyphs_.Get(renderer_, font, text.fontSize, NextCodePoint(s, n, at));
    width += g.advance;
    height = std::max(height, g.h);
  }
  float x = rect.x + (rect.w - static_cast<float>(width)) * 0.5f * static_cast<float>(Column(text.alignment));
  const float y = rect.y + (rect.h - static_cast<float>(height)) * 0.5f * static_cast<float>(Row(text.alignment));
  for (std::size_t at = 0; at < n;) {
    const GlyphCache::Glyph& g = glyphs_.Get(renderer_, font, text.fontSize, NextCodePoint(s, n, at));
    if (g.texture != nullptr) {
      const SDL_Rect dst = Pixels(x, y, static_cast<float>(g.w), static_cast<float>(g.h));
      SDL_SetTextureColorMod(g.texture, Byte(text.color.r), Byte(text.color.g), Byte(text.color.b));
      SDL_SetTextureAlphaMod(g.texture, Byte(text.color.a));
      SDL_RenderCopy(renderer_, g.texture, nullptr, &dst);
    }
    x += static_cast<float>(g.advance);
  }
}

void SdlUiPainter::DrawText(Text& text, const Rect& rect) {
  TTF_Font* font = fonts_.Get(text.fontSize);
  if (font == nullptr) return;
  if (text.glyphs) {
    DrawGlyphs(text, font, rect);
    return;
  }
  const int wrapWidth = text.wrap ? std::max(1, static_cast<int>(std::lround(rect.w))) : 0;
  const int align = WrappedAlign(text.alignment);
  auto& cache = text.cache();
  if (!cache || cache->text != text.text || cache->fontSize != text.fontSize || cache->wrapWidth != wrapWidth ||
      cache->align != align) {
    RebuildText(renderer_, font, text, wrapWidth, align);
  }
  if (cache->texture() == nullptr) return;
  const float w = static_cast<float>(cache->width());
  const float h = static_cast<float>(cache->height());
  const float x = rect.x + (rect.w - w) * 0.5f * static_cast<float>(Column(text.alignment));
  const float y = rect.y + (rect.h - h) * 0.5f * static_cast<float>(Row(text.alignment));
  const SDL_Rect dst = Pixels(x, y, w, h);
  SDL_SetTextureColorMod(cache->texture(), Byte(text.color.r), Byte(text.color.g), Byte(text.color.b));
  SDL_SetTextureAlphaMod(cache->texture(), Byte(text.color.a));
  SDL_RenderCopy(renderer_, cache->texture(), nullptr, &dst);
}

}  // namespace eng
