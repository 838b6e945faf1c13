/*
 * Draws images, particles and texts of the UI in whole pixels. Fills and picture copies are
 * offered to DirectUiDrawing first, when there is one, and go through SDL when it refuses; texts
 * go through SDL. Textures of a sheet are shared, so colour mods and blend modes changed for a
 * draw are set back after it. A text is drawn from one kept texture, rebuilt when its content or
 * layout changes, or glyph by glyph from the glyph cache.
 */
#include "engine/ui/sdl_ui_painter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include <SDL.h>
#include <SDL_ttf.h>

#include "engine/ui/direct_ui_drawing.h"
#include "engine/ui/font_library.h"
#include "engine/ui/glyph_cache.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/text_texture.h"
#include "engine/ui/ui_particles.h"

namespace eng {

namespace {
// Clamps before scaling, so out-of-range colours do not wrap round: 1.2 gives 255, 0.5 gives 128,
// and a NaN gives 0.
Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(std::fmin(std::fmax(v, 0.0f), 1.0f) * 255.0f)); }

// Whole pixels keep UI edges crisp and frames identical between runs.
SDL_Rect Pixels(float x, float y, float w, float h) {
  // The edges are rounded, not the size, so neighbours meet without a gap. From x 10.4 and width
  // 5.2 come left 10 and right 16; a neighbour starting at 15.6 also starts at 16.
  int left = static_cast<int>(std::lround(x));
  int top = static_cast<int>(std::lround(y));
  return {left, top, static_cast<int>(std::lround(x + w)) - left, static_cast<int>(std::lround(y + h)) - top};
}

// Both helpers rely on TextAnchor listing its values in rows of three, left to right and top to
// bottom.
int Column(TextAnchor a) { return static_cast<int>(a) % 3; }  // 0 left, 1 centre, 2 right
int Row(TextAnchor a) { return static_cast<int>(a) / 3; }     // 0 upper, 1 middle, 2 lower

// Lines up the lines of a text within its own texture; where that texture sits in the rectangle is
// worked out in DrawText.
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
  // What the texture was made from is noted before anything can fail. An empty text or a failed
  // render therefore matches next frame and is not rendered again until something changes.
  cache->text = text.text;
  cache->fontSize = text.fontSize;
  cache->wrapWidth = wrapWidth;
  cache->align = align;
  cache->Reset(nullptr, 0, 0);
  ++text.rebuilds;
  if (text.text.empty()) return;
  const SDL_Color white{255, 255, 255, 255};
  // Texts of one size share the font, so the alignment another text left on it has to be replaced
  // before each render.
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

// Picks between a plain fill, a copy from the sheet and a stretched copy. The fill amount narrows
// the destination, and the source must be narrowed by the same share, or a health bar would be
// squeezed instead of cut.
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
  if (f.stretched()) {
    DrawStretched(image, rect, dst, fill);
    return;
  }
  SDL_Rect src{f.x, f.y, f.w, f.h};
  if (image.cover) {
    const CoverCut cut = CoverCutOf(f.w, f.h, rect.w, rect.h, image.coverAnchor);
    // The cut counts from the picture's corner and the source from the sheet's. A 200x100 picture
    // at sheet x 30, covering a square about its centre, is cut at 50 and read from x 80.
    src = {f.x + cut.x, f.y + cut.y, cut.w, cut.h};
  }
  // A picture 64 wide at a fill of 0.25 gives its first 16 columns.
  src.w = static_cast<int>(std::lround(static_cast<float>(src.w) * fill));
  CopyPicture(texture, SDL_Rect{f.x, f.y, f.w, f.h}, src, dst, c);
}

// `frame` is the whole picture and `src` the part to copy, both in sheet texels; the direct copy
// needs the frame to know which texels to keep.
void SdlUiPainter::CopyPicture(SDL_Texture* texture, const SDL_Rect& frame, const SDL_Rect& src, const SDL_Rect& dst,
                               Color c) {
  const BlendMod mod{Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)};
  // The tint goes along in `mod`, so the texture's own mods are left alone when this succeeds.
  if (direct_ != nullptr && direct_->Copy(texture, frame, src, dst, mod)) return;
  SDL_SetTextureColorMod(texture, Byte(c.r), Byte(c.g), Byte(c.b));
  SDL_SetTextureAlphaMod(texture, Byte(c.a));
  // SDL takes the mods at this call, so setting them back straight after does not change the copy.
  SDL_RenderCopy(renderer_, texture, &src, &dst);
  // The sheet is shared with the world's sprites.
  SDL_SetTextureColorMod(texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(texture, 255);
}

// The picture has one size in texels and another as shown. Cover cuts and overlays are worked out
// in shown pixels and turned into texels only for the copy. `dst` already has the fill applied,
// while `rect` is the full rectangle.
void SdlUiPainter::DrawStretched(const Image& image, const Rect& rect, const SDL_Rect& dst, float fill) {
  // Laid out as a picture of its shown size would be, cover and all; its texels are that
  // picture's columns and rows, stretched.
  const Sprite& sprite = image.shownSprite();
  const AtlasFrame& f = sprite.Frame();
  SDL_Texture* texture = sprite.atlas->TextureFor(renderer_);
  const int sw = f.shownWidth(), sh = f.shownHeight();
  CoverCut cut{0, 0, sw, sh};
  if (image.cover) cut = CoverCutOf(sw, sh, rect.w, rect.h, image.coverAnchor);
  // Turns a range of shown pixels into the texels touching it: the start rounds down, the end up.
  // With 32 texels shown as 128 pixels, 20 pixels from 10 start at texel 2 and end before 8, so
  // six are taken. At least one is kept, as a small fill can round to no width. The products are
  // 64-bit so that large pictures do not overflow.
  auto texelsOf = [](int from, int size, int texels, int shown, int& at, int& count) {
    at = static_cast<int>(static_cast<std::int64_t>(from) * texels / shown);
    const int end = static_cast<int>((static_cast<std::int64_t>(from + size) * texels + shown - 1) / shown);
    count = std::max(1, end - at);
  };
  SDL_Rect src{};
  texelsOf(cut.x, static_cast<int>(std::lround(static_cast<float>(cut.w) * fill)), f.w, sw, src.x, src.w);
  texelsOf(cut.y, cut.h, f.h, sh, src.y, src.h);
  // From the picture's own texels to the sheet's.
  src.x += f.x;
  src.y += f.y;
  const SDL_Rect frame{f.x, f.y, f.w, f.h};
  const Color c = image.shownColor();
  const std::vector<PicturePiece>& pieces = sprite.atlas->PiecesOf(sprite.frame);
  // An unblended copy ignores tint and alpha, so it is right only for a picture of one opaque
  // piece shown at full colour.
  const bool opaque = pieces.size() == 1 && pieces[0].opaque && c.r >= 1.0f && c.g >= 1.0f && c.b >= 1.0f && c.a >= 1.0f;
  if (!opaque) {
    CopyPicture(texture, frame, src, dst, c);
  } else if (direct_ == nullptr || !direct_->CopyOpaque(texture, frame, src, dst)) {
    // Blending is off for this copy alone. It must be back on before the overlays, since they are
    // blended and the direct copies refuse a texture in any other mode.
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(renderer_, texture, &src, &dst);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  }
  // What lies over it, at the same scale; cut to the image where the cover cuts it.
  const float kx = rect.w / static_cast<float>(cut.w), ky = rect.h / static_cast<float>(cut.h);
  for (const FrameOverlay& o : f.over) {
    const AtlasFrame& g = sprite.atlas->frame(o.frame);
    // Overlay places are in shown pixels of the whole picture, so the cut's start comes off first.
    // With the overlay at 300, the cut from 100, a scale of 0.5 and the rectangle at 20, it lands
    // at 120.
    const SDL_Rect at = Pixels(rect.x + kx * static_cast<float>(o.x - cut.x), rect.y + ky * static_cast<float>(o.y - cut.y),
                               kx * static_cast<float>(g.w), ky * static_cast<float>(g.h));
    const SDL_Rect whole{g.x, g.y, g.w, g.h};
    // Scaled, where the whole picture's copy puts its texels, to the pixel.
    const BlendMod mod{Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)};
    // Only at full fill: CopyPart scales the whole cut to `dst`, and a narrowed `dst` would
    // squeeze the overlay instead of cutting it.
    if (fill >= 1.0f && direct_ != nullptr &&
        direct_->CopyPart(texture, whole, SDL_Point{o.x, o.y}, SDL_Rect{cut.x, cut.y, cut.w, cut.h}, dst, mod))
      continue;
    SDL_Rect inside{};
    if (!SDL_IntersectRect(&at, &dst, &inside)) continue;
    if (SDL_RectEquals(&inside, &at)) {
      CopyPicture(texture, whole, whole, at, c);
      continue;
    }
    SDL_Rect clipBefore{};
    const bool clipped = SDL_RenderIsClipEnabled(renderer_);
    SDL_RenderGetClipRect(renderer_, &clipBefore);
    SDL_RenderSetClipRect(renderer_, &inside);
    CopyPicture(texture, whole, whole, at, c);
    SDL_RenderSetClipRect(renderer_, clipped ? &clipBefore : nullptr);
  }
}

// Draws each particle as the whole sprite frame, or as a filled rectangle when the system has no
// sprite. Places and colours come from PlaceParticle.
void SdlUiPainter::DrawParticles(const ParticleSystem& system, const Rect& rect) {
  if (system.particles().empty()) return;
  SDL_Texture* texture = system.sprite ? system.sprite.atlas->TextureFor(renderer_) : nullptr;
  // A sprite whose texture is not to be had draws nothing, rather than falling through to the
  // coloured rectangles meant for systems without one.
  if (system.sprite && texture == nullptr) return;
  SDL_Rect frame{};
  if (texture != nullptr) {
    const AtlasFrame& f = system.sprite.Frame();
    frame = {f.x, f.y, f.w, f.h};
  }
  // Set once a copy goes through SDL. The mods are then put back a single time after the loop, and
  // not at all when the direct copies took everything.
  bool tinted = false;
  for (const auto& p : system.particles()) {
    const PlacedParticle placed = PlaceParticle(system, p, rect);
    const Color& c = placed.color;
    if (c.a <= 0.0f) continue;
    if (texture == nullptr) {
      const SDL_Color color{Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)};
      if (direct_ != nullptr && direct_->Fill(placed.dst, color)) continue;
      SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
      SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
      SDL_RenderFillRect(renderer_, &placed.dst);
      continue;
    }
    const BlendMod mod{Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)};
    if (direct_ != nullptr && direct_->Copy(texture, frame, frame, placed.dst, mod)) continue;
    SDL_SetTextureColorMod(texture, mod.r, mod.g, mod.b);
    SDL_SetTextureAlphaMod(texture, mod.a);
    tinted = true;
    SDL_RenderCopy(renderer_, texture, &frame, &placed.dst);
  }
  // The sheet is shared with the world's sprites.
  if (tinted) {
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
  }
}

// Goes over the text twice, as the first glyph can only be placed once the total width is known.
// Both passes decode and look up alike, so what is measured is what is drawn.
void SdlUiPainter::DrawGlyphs(const Text& text, TTF_Font* font, const Rect& rect) {
  const char* s = text.text.data();
  const std::size_t n = text.text.size();
  int width = 0, height = 0;
  for (std::size_t at = 0; at < n;) {
    const GlyphCache::Glyph& g = glyphs_.Get(renderer_, font, text.fontSize, NextCodePoint(s, n, at));
    width += g.advance;
    height = std::max(height, g.h);
  }
  // The spare width times 0, 0.5 or 1: with 100 to spare, text starts at 0, 50 or 100. The height
  // works the same way by row.
  float x = rect.x + (rect.w - static_cast<float>(width)) * 0.5f * static_cast<float>(Column(text.alignment));
  const float y = rect.y + (rect.h - static_cast<float>(height)) * 0.5f * static_cast<float>(Row(text.alignment));
  for (std::size_t at = 0; at < n;) {
    const GlyphCache::Glyph& g = glyphs_.Get(renderer_, font, text.fontSize, NextCodePoint(s, n, at));
    if (g.texture != nullptr) {
      const SDL_Rect dst = Pixels(x, y, static_cast<float>(g.w), static_cast<float>(g.h));
      // Set before each glyph's copy and not put back, because these textures are the glyph
      // cache's own and a glyph may be shared by texts of different colours.
      SDL_SetTextureColorMod(g.texture, Byte(text.color.r), Byte(text.color.g), Byte(text.color.b));
      SDL_SetTextureAlphaMod(g.texture, Byte(text.color.a));
      SDL_RenderCopy(renderer_, g.texture, nullptr, &dst);
    }
    // A character without a picture still takes up its advance, as it did when the width was
    // measured.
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
  // Zero stands for no wrapping, so a wrapped text in a rectangle of no width asks for 1 instead.
  const int wrapWidth = text.wrap ? std::max(1, static_cast<int>(std::lround(rect.w))) : 0;
  const int align = WrappedAlign(text.alignment);
  auto& cache = text.cache();
  // Colour and position are not compared: they are applied at the copy, so a text can fade or move
  // without a new texture.
  if (!cache || cache->text != text.text || cache->fontSize != text.fontSize || cache->wrapWidth != wrapWidth ||
      cache->align != align) {
    RebuildText(renderer_, font, text, wrapWidth, align);
  }
  // Empty text, or a render that failed.
  if (cache->texture() == nullptr) return;
  const float w = static_cast<float>(cache->width());
  const float h = static_cast<float>(cache->height());
  // A text larger than its rectangle is not cut; a centred one 140 wide in 100 starts 20 to the
  // left and reaches past both sides alike.
  const float x = rect.x + (rect.w - w) * 0.5f * static_cast<float>(Column(text.alignment));
  const float y = rect.y + (rect.h - h) * 0.5f * static_cast<float>(Row(text.alignment));
  const SDL_Rect dst = Pixels(x, y, w, h);
  SDL_SetTextureColorMod(cache->texture(), Byte(text.color.r), Byte(text.color.g), Byte(text.color.b));
  SDL_SetTextureAlphaMod(cache->texture(), Byte(text.color.a));
  SDL_RenderCopy(renderer_, cache->texture(), nullptr, &dst);
}

}  // namespace eng
