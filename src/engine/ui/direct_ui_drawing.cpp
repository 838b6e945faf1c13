/*
 * Writes the UI's fills and scaled copies straight into the surface's rows, or refuses so that the
 * caller draws them through SDL. Begin decides once a frame whether the surface can be written at
 * all; until it accepts one, the drawing calls return false. A copy first gets its picture's
 * texels from TexelsOf, which remembers them by texture and frame, then opens them as Rows and
 * maps each output column and row to a texel. Refusals come before the first pixel is written, so
 * a false never leaves a half-drawn picture. The columns_ and rows_ tables are scratch shared by
 * the copies, filled anew by each one.
 */
#include "engine/ui/direct_ui_drawing.h"

#include <algorithm>
#include <cstring>

#include "engine/render/plain_copies.h"

namespace eng {

namespace {
// Enough for every picture a few screens show; past it copies go to SDL again.
constexpr std::size_t kMostKeptTexels = 6u << 20;  // 24 MiB

// The far edges may touch w and h: a 10 wide rectangle at x 90 is inside a width of 100. Sizes are
// not checked here, so callers turn away empty and negative ones themselves.
bool Inside(const SDL_Rect& r, int w, int h) { return r.x >= 0 && r.y >= 0 && r.x + r.w <= w && r.y + r.h <= h; }

// The pitch counts bytes and may be more than w * 4, so the step down is made on bytes before the
// cast to pixels.
std::uint32_t* Row(SDL_Surface* s, int y) {
  return reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) +
                                          static_cast<std::ptrdiff_t>(y) * s->pitch);
}
}  // namespace

// surface_ is cleared first and set last, so each early return below leaves drawing switched off
// for the frame and a surface from an earlier frame is not written to again.
void DirectUiDrawing::Begin(SDL_Renderer* renderer, SDL_Surface* surface) {
  renderer_ = renderer;
  surface_ = nullptr;
  draws_ = 0;
  if (renderer == nullptr || surface == nullptr || surface->pixels == nullptr) return;
  // A window's pixels are RGB888 under X11: the same bytes, the fourth unused, which SDL's own
  // drawing there never reads, so what is written into it does not matter.
  const Uint32 format = surface->format->format;
  // Rows are written with no SDL_LockSurface around them, so a surface that needs locking is
  // refused, as is a pixel layout other than the one the blending works on.
  if ((format != SDL_PIXELFORMAT_ARGB8888 && format != SDL_PIXELFORMAT_RGB888) || SDL_MUSTLOCK(surface)) return;
  if (SDL_GetRenderTarget(renderer) != nullptr || SDL_RenderIsClipEnabled(renderer)) return;
  float sx = 0.0f, sy = 0.0f;
  SDL_RenderGetScale(renderer, &sx, &sy);
  SDL_Rect viewport{};
  SDL_RenderGetViewport(renderer, &viewport);
  // View pixels must be the surface's own: a stretched or letterboxed window is SDL's to scale.
  if (sx != 1.0f || sy != 1.0f || viewport.x != 0 || viewport.y != 0 || viewport.w != surface->w ||
      viewport.h != surface->h)
    return;
  // The tables only grow. Copies accept no destination wider or higher than the surface, so an
  // index into them stays in range, and later frames of the same size take nothing from the heap.
  if (columns_.size() < static_cast<std::size_t>(surface->w)) columns_.resize(static_cast<std::size_t>(surface->w));
  if (rows_.size() < static_cast<std::size_t>(surface->h)) rows_.resize(static_cast<std::size_t>(surface->h));
  surface_ = surface;
}

// Blends one premultiplied colour over the part of dst on the surface. A rectangle at -10,-10 of
// 30x30 is cut to 0,0 of 20x20.
bool DirectUiDrawing::Fill(const SDL_Rect& dst, SDL_Color color) {
  if (surface_ == nullptr) return false;
  const SDL_Rect all{0, 0, surface_->w, surface_->h};
  SDL_Rect cut{};
  // Wholly off the surface there is nothing to draw, which counts as done: a false would send the
  // caller to SDL for no pixels.
  if (!SDL_IntersectRect(&dst, &all, &cut)) return true;
  // What SDL has queued lands first.
  SDL_RenderFlush(renderer_);
  const std::uint32_t p = PremultipliedFill(color.r, color.g, color.b, color.a);
  for (int y = cut.y; y < cut.y + cut.h; ++y) BlendFillRow(Row(surface_, y) + cut.x, cut.w, p);
  ++draws_;
  return true;
}

// Each output row picks its texel row, then gathers that row's texels through columns_ and blends
// them with `mod`. The texture's own colour and alpha mods are not read, so the tint must come in
// `mod`.
bool DirectUiDrawing::Copy(SDL_Texture* texture, const SDL_Rect& frame, const SDL_Rect& src, const SDL_Rect& dst,
                           BlendMod mod) {
  // At 1:1 SDL blends through its own fast loops, with rounding of their own.
  if (src.w == dst.w && src.h == dst.h) return false;
  SDL_BlendMode blend = SDL_BLENDMODE_NONE;
  if (texture == nullptr || SDL_GetTextureBlendMode(texture, &blend) != 0 || blend != SDL_BLENDMODE_BLEND) return false;
  const Texels* texels = ScaledCopyTexels(texture, frame, src, dst);
  if (texels == nullptr) return false;
  const Rows rows(texture, frame, *texels);
  if (!rows.ok()) return false;
  // Draws still queued in SDL would otherwise be carried out later and cover these pixels.
  // Flushing waits until no refusal is left.
  SDL_RenderFlush(renderer_);
  // Rows are counted from the frame's top, not the sheet's: a frame at y 64 with a source at y 70
  // starts at row 6.
  const int oy = src.y - frame.y;
  for (int j = 0; j < dst.h; ++j) {
    const int ty = oy + NearestTexel(j, src.h, dst.h);
    BlendGatherRow(Row(surface_, dst.y + j) + dst.x, dst.w, rows[ty], columns_.data(), mod);
  }
  ++draws_;
  return true;
}

// Does not look at the texture's blend mode, since texels are written over what was there; the
// caller vouches that the picture is opaque.
bool DirectUiDrawing::CopyOpaque(SDL_Texture* texture, const SDL_Rect& frame, const SDL_Rect& src, const SDL_Rect& dst) {
  const Texels* texels = ScaledCopyTexels(texture, frame, src, dst);
  if (texels == nullptr) return false;
  const Rows rows(texture, frame, *texels);
  if (!rows.ok()) return false;
  SDL_RenderFlush(renderer_);
  const int oy = src.y - frame.y;
  // No texel row is -1, so the first output row is always gathered and the copy from the row above
  // never reaches over dst's top.
  int lastRow = -1;
  for (int j = 0; j < dst.h; ++j) {
    std::uint32_t* out = Row(surface_, dst.y + j) + dst.x;
    const int ty = oy + NearestTexel(j, src.h, dst.h);
    if (ty == lastRow) {
      // Stretched down, a texel row gives the same pixels again.
      std::memcpy(out, Row(surface_, dst.y + j - 1) + dst.x, static_cast<std::size_t>(dst.w) * 4);
      continue;
    }
    const std::uint32_t* row = rows[ty];
    for (int i = 0; i < dst.w; ++i) out[i] = row[columns_[static_cast<std::size_t>(i)]];
    lastRow = ty;
  }
  ++draws_;
  return true;
}

// Shared front half of Copy and CopyOpaque: turns away what cannot be drawn here, then fills
// columns_. The table holds until the next copy fills it, so it must be used before another is
// begun.
const DirectUiDrawing::Texels* DirectUiDrawing::ScaledCopyTexels(SDL_Texture* texture, const SDL_Rect& frame,
                                                                   const SDL_Rect& src, const SDL_Rect& dst) {
  if (surface_ == nullptr || texture == nullptr) return nullptr;
  if (src.w <= 0 || src.h <= 0 || dst.w <= 0 || dst.h <= 0) return nullptr;
  // Past the surface's edge SDL scales into a temporary picture first; its way stands there.
  if (!Inside(dst, surface_->w, surface_->h)) return nullptr;
  // The source is moved to the frame's own coordinates first, as the texels at hand are the
  // frame's alone and reading past them would leave the kept array.
  if (!Inside(SDL_Rect{src.x - frame.x, src.y - frame.y, src.w, src.h}, frame.w, frame.h)) return nullptr;
  SDL_ScaleMode scale = SDL_ScaleModeLinear;
  if (SDL_GetTextureScaleMode(texture, &scale) != 0 || scale != SDL_ScaleModeNearest) return nullptr;
  const Texels* texels = TexelsOf(renderer_, texture, frame);
  if (texels == nullptr || !texels->readable()) return nullptr;
  const int ox = src.x - frame.x;
  for (int i = 0; i < dst.w; ++i) columns_[static_cast<std::size_t>(i)] = ox + NearestTexel(i, src.w, dst.w);
  return texels;
}

// Scales as if the whole larger picture were copied, and keeps the pixels whose texel falls in
// this part. Scaling the part by itself could round its edges to other pixels than the picture
// beneath it.
bool DirectUiDrawing::CopyPart(SDL_Texture* texture, const SDL_Rect& frame, SDL_Point at, const SDL_Rect& cut,
                                const SDL_Rect& dst, BlendMod mod) {
  if (surface_ == nullptr || texture == nullptr || frame.w <= 0 || frame.h <= 0) return false;
  if (cut.w <= 0 || cut.h <= 0 || dst.w <= 0 || dst.h <= 0 || (cut.w == dst.w && cut.h == dst.h)) return false;
  if (!Inside(dst, surface_->w, surface_->h)) return false;
  SDL_BlendMode blend = SDL_BLENDMODE_NONE;
  SDL_ScaleMode scale = SDL_ScaleModeLinear;
  if (SDL_GetTextureBlendMode(texture, &blend) != 0 || blend != SDL_BLENDMODE_BLEND) return false;
  if (SDL_GetTextureScaleMode(texture, &scale) != 0 || scale != SDL_ScaleModeNearest) return false;
  const Texels* texels = TexelsOf(renderer_, texture, frame);
  if (texels == nullptr || !texels->readable()) return false;
  // The output pixels whose texel of the whole picture lies in the part: one run each way.
  auto run = [](int from, int size, int partAt, int partSize, int outSize, std::vector<int>& texel, int& first) {
    int n = 0;
    first = -1;
    for (int i = 0; i < outSize; ++i) {
      // Texel of the whole picture, counted from the part's start. With the part at 300 and 50
      // wide, whole-picture texels 300 to 349 are stored as 0 to 49, and `first` is the output
      // pixel that met the first of them. Stopping at the far side relies on texels not going back
      // as i grows.
      const int t = from + NearestTexel(i, size, outSize) - partAt;
      if (t < 0) continue;
      if (t >= partSize) break;
      if (first < 0) first = i;
      texel[static_cast<std::size_t>(n++)] = t;
    }
    return n;
  };
  int firstColumn = 0, firstRow = 0;
  const int columns = run(cut.x, cut.w, at.x, frame.w, dst.w, columns_, firstColumn);
  const int rows = run(cut.y, cut.h, at.y, frame.h, dst.h, rows_, firstRow);
  // The part lies outside the cut or falls between the sampled texels, so it shows no pixel: done,
  // without counting a draw.
  if (columns == 0 || rows == 0) return true;
  const Rows texelRows(texture, frame, *texels);
  if (!texelRows.ok()) return false;
  SDL_RenderFlush(renderer_);
  for (int j = 0; j < rows; ++j)
    BlendGatherRow(Row(surface_, dst.y + firstRow + j) + dst.x + firstColumn, columns,
                   texelRows[rows_[static_cast<std::size_t>(j)]], columns_.data(), mod);
  ++draws_;
  return true;
}

// Either way first_ is the frame's top-left texel, so an index means the same row for kept and for
// locked texels.
DirectUiDrawing::Rows::Rows(SDL_Texture* texture, const SDL_Rect& frame, const Texels& texels) {
  if (!texels.own) {
    first_ = reinterpret_cast<const std::uint8_t*>(texels.pixels.data());
    // Kept texels are packed with no gap between rows; a locked texture gives its own pitch
    // instead.
    pitch_ = texels.w * 4;
    return;
  }
  void* pixels = nullptr;
  SDL_Rect cut = frame;
  // On failure first_ and locked_ both stay null: ok() is false and the destructor unlocks
  // nothing.
  if (SDL_LockTexture(texture, &cut, &pixels, &pitch_) != 0) return;
  locked_ = texture;
  first_ = static_cast<const std::uint8_t*>(pixels);
}

DirectUiDrawing::Rows::~Rows() {
  if (locked_ != nullptr) SDL_UnlockTexture(locked_);
}

// Takes its renderer as an argument, so it can be called before any Begin. The result is dropped;
// what counts is the entry left in kept_.
void DirectUiDrawing::Keep(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect& frame) {
  TexelsOf(renderer, texture, frame);
}

// Finds or makes the texels of one frame. The returned pointer stays good while others are added,
// since a map does not move its entries, and ends with Forget.
const DirectUiDrawing::Texels* DirectUiDrawing::TexelsOf(SDL_Renderer* renderer, SDL_Texture* texture,
                                                         const SDL_Rect& frame) {
  // The texture counts by its address alone. A new texture at an old address would find the old
  // picture's texels, which is why Forget must follow when textures are made anew.
  const Key key{texture, frame.x, frame.y, frame.w, frame.h};
  if (auto it = kept_.find(key); it != kept_.end()) return &it->second;
  if (renderer == nullptr || texture == nullptr || frame.w <= 0 || frame.h <= 0) return nullptr;
  std::size_t held = 0;
  for (const auto& [k, t] : kept_) held += t.pixels.size();
  const std::size_t count = static_cast<std::size_t>(frame.w) * static_cast<std::size_t>(frame.h);
  int tw = 0, th = 0, access = 0;
  Uint32 format = 0;
  if (SDL_QueryTexture(texture, &format, &access, &tw, &th) != 0 || !Inside(frame, tw, th)) return nullptr;

  Texels texels;
  texels.w = frame.w;
  texels.h = frame.h;
  if (access == SDL_TEXTUREACCESS_STREAMING && format == SDL_PIXELFORMAT_ARGB8888) {
    // A sheet's readable texture on the software renderer: its texels are its surface's.
    texels.own = true;
    return &kept_.emplace(key, std::move(texels)).first->second;
  }
  // With 1280x720 pictures of 921,600 texels each, six fit under the 6,291,456 and a seventh is
  // refused. The refusal is not remembered, so the picture is asked about again at its next copy.
  if (held + count > kMostKeptTexels) return nullptr;
  // Copied unblended onto a target of its own and read: the texels as they are.
  SDL_Texture* scratch =
      SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, frame.w, frame.h);
  if (scratch != nullptr) {
    const PlainCopies plain(texture);
    SDL_Texture* before = SDL_GetRenderTarget(renderer);
    if (SDL_SetRenderTarget(renderer, scratch) == 0) {
      const SDL_Rect all{0, 0, frame.w, frame.h};
      texels.pixels.resize(count);
      // A failed copy or read empties the array, which readable() then reports as unreadable.
      if (SDL_RenderCopy(renderer, texture, &frame, &all) != 0 ||
          SDL_RenderReadPixels(renderer, &all, SDL_PIXELFORMAT_ARGB8888, texels.pixels.data(), frame.w * 4) != 0)
        texels.pixels.clear();
      // Put back so that later draws go where they went before, and done before the scratch
      // texture is destroyed.
      SDL_SetRenderTarget(renderer, before);
    }
    SDL_DestroyTexture(scratch);
  }
  // Stored even when reading failed, so a picture that cannot be read costs one attempt and not
  // one a frame.
  return &kept_.emplace(key, std::move(texels)).first->second;
}

}  // namespace eng
