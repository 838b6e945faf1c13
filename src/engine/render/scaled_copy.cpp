#include "engine/render/scaled_copy.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "engine/render/exact_blend.h"
#include "engine/render/plain_copies.h"
#include "engine/render/scaled_onto_pixels.h"

namespace eng {

namespace {
// A run of whole texels of one copy along one axis, and the output pixels it covers in view.
struct Span {
  int from, to;          // output pixels
  int texel, texels;     // first texel, how many
};

int FloorDiv(int a, int b) { return a / b - (a % b != 0 && (a < 0) != (b < 0) ? 1 : 0); }

bool SameRect(const SDL_FRect& a, const SDL_FRect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }

// The view's part of a copy at `at`, `k` pixels a texel, cut where texels are partly seen: the
// middle has whole texels, each end at most one texel shown in part.
int SpansInView(int at, int k, int lo, int hi, Span (&out)[3]) {
  const int first = (lo - at) / k, last = (hi - at - 1) / k;  // texels partly or wholly seen
  const int innerFrom = at + ((lo - at + k - 1) / k) * k, innerTo = at + ((hi - at) / k) * k;
  if (innerFrom >= innerTo) {
    // Less than one whole texel at either end and none between: one or two texels cut.
    int n = 0;
    for (int t = first; t <= last; ++t) out[n++] = Span{std::max(lo, at + t * k), std::min(hi, at + (t + 1) * k), t, 1};
    return n;
  }
  int n = 0;
  if (lo < innerFrom) out[n++] = Span{lo, innerFrom, first, 1};
  out[n++] = Span{innerFrom, innerTo, (innerFrom - at) / k, (innerTo - innerFrom) / k};
  if (innerTo < hi) out[n++] = Span{innerTo, hi, last, 1};
  return n;
}
}  // namespace

ScaledCopier::~ScaledCopier() { Drop(); }

ScaledCopier::ScaledCopier(ScaledCopier&& other) noexcept { *this = std::move(other); }

ScaledCopier& ScaledCopier::operator=(ScaledCopier&& other) noexcept {
  if (this != &other) {
    Drop();
    std::swap(owner_, other.owner_);
    std::swap(scratch_, other.scratch_);
    std::swap(scratchW_, other.scratchW_);
    std::swap(scratchH_, other.scratchH_);
    std::swap(keptTexture_, other.keptTexture_);
    std::swap(keptW_, other.keptW_);
    std::swap(keptH_, other.keptH_);
    std::swap(keptFormat_, other.keptFormat_);
    std::swap(kept_, other.kept_);
    std::swap(seenBefore_, other.seenBefore_);
    std::swap(rings_, other.rings_);
    std::swap(flush_, other.flush_);
  }
  return *this;
}

void ScaledCopier::Drop() {
  if (scratch_ != nullptr) SDL_DestroyTexture(scratch_);
  if (keptTexture_ != nullptr) SDL_DestroyTexture(keptTexture_);
  scratch_ = keptTexture_ = nullptr;
  for (Ring& r : rings_) {
    if (r.texture != nullptr) SDL_DestroyTexture(r.texture);
    r = Ring{};
  }
  owner_ = nullptr;
  scratchW_ = scratchH_ = keptW_ = keptH_ = 0;
  Forget();
}

void ScaledCopier::Forget() {
  kept_ = Key{};
  seenBefore_ = Key{};
  for (Ring& r : rings_) r.ring.Reset(nullptr, 1, 0, 0);
}

void ScaledCopier::Begin(SDL_Renderer* renderer, const SDL_Surface* output) {
  renderer_ = renderer;
  active_ = false;
  if (owner_ != nullptr && owner_ != renderer) {
    // That renderer took its textures with it.
    scratch_ = keptTexture_ = nullptr;
    scratchW_ = scratchH_ = keptW_ = keptH_ = 0;
    for (Ring& r : rings_) r = Ring{};
    owner_ = nullptr;
    Forget();
  }
  ++flush_;
  if (renderer == nullptr || SDL_GetRenderTarget(renderer) != nullptr || SDL_RenderIsClipEnabled(renderer)) return;
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) != 0 || info.name == nullptr || std::strcmp(info.name, "software") != 0) return;
  float sx = 0.0f, sy = 0.0f;
  SDL_RenderGetScale(renderer, &sx, &sy);
  // A window stretched to another size scales every copy anyway: SDL's way is as good there.
  if (sx != 1.0f || sy != 1.0f) return;
  SDL_RenderGetViewport(renderer, &viewport_);
  if (SDL_GetRendererOutputSize(renderer, &outputW_, &outputH_) != 0) return;
  if (output == nullptr)
    if (SDL_Window* window = SDL_RenderGetWindow(renderer)) output = SDL_GetWindowSurface(window);
  // Only where the bytes are known to come out the same either way; unknown, a frame of ours.
  outputFormat_ = output != nullptr && output->format->format == SDL_PIXELFORMAT_RGB888 ? SDL_PIXELFORMAT_RGB888
                                                                                       : SDL_PIXELFORMAT_ARGB8888;
  active_ = true;
}

void ScaledCopier::DrawOnto(SDL_Surface* pixels, TexelLocks* texels) {
  pixels_ = active_ ? pixels : nullptr;
  texels_ = texels;
  if (pixels_ != nullptr && row_.size() < static_cast<std::size_t>(pixels_->w)) {
    row_.resize(static_cast<std::size_t>(pixels_->w));
    columns_.resize(static_cast<std::size_t>(pixels_->w));
  }
}

bool ScaledCopier::DrawInside(SDL_Texture* texture, const SDL_Rect& src, const SDL_FRect& dst, bool opaque) {
  if (pixels_ == nullptr || texels_ == nullptr || !viewIsOutput() || src.w <= 0 || src.h <= 0) return false;
  if (dst.x != std::floor(dst.x) || dst.y != std::floor(dst.y) || dst.w != std::floor(dst.w) ||
      dst.h != std::floor(dst.h))
    return false;
  const int x = static_cast<int>(dst.x), y = static_cast<int>(dst.y), w = static_cast<int>(dst.w),
            h = static_cast<int>(dst.h);
  if (w <= 0 || h <= 0 || w % src.w != 0 || h % src.h != 0) return false;
  // Past the frame's edge SDL scales it into a picture of its own first (Draw's way).
  if (x < 0 || y < 0 || x + w > outputW_ || y + h > outputH_) return false;
  const Texels* t = texels_->Of(texture);
  if (t == nullptr || src.x < 0 || src.y < 0 || src.x + src.w > t->w || src.y + src.h > t->h) return false;
  SDL_RenderFlush(renderer_);  // what SDL still holds lands first
  const SDL_Rect all{x, y, w, h};
  if (opaque) {
    ScaledOntoPixels(pixels_, *t, src, x, y, w / src.w, h / src.h, all, true, row_.data());
    return true;
  }
  // SDL's scaled blend: its own rounding, and no fourth byte on RGB888.
  const bool rgb = pixels_->format->format == SDL_PIXELFORMAT_RGB888;
  for (int i = 0; i < w; ++i) columns_[static_cast<std::size_t>(i)] = NearestTexel(i, src.w, w);
  auto* out = static_cast<std::uint8_t*>(pixels_->pixels) + y * pixels_->pitch + x * 4;
  for (int j = 0; j < h; ++j, out += pixels_->pitch) {
    const auto* in =
        reinterpret_cast<const std::uint32_t*>(t->pixels + (src.y + NearestTexel(j, src.h, h)) * t->pitch) + src.x;
    auto* row = reinterpret_cast<std::uint32_t*>(out);
    BlendGatherRow(row, w, in, columns_.data(), BlendMod{});
    if (rgb)
      for (int i = 0; i < w; ++i) row[i] &= 0x00FFFFFFu;
  }
  return true;
}

bool ScaledCopier::Direct(SDL_Texture* texture, const SDL_Rect& src, int x, int y, int kx, int ky,
                          const SDL_Rect* rects, int count, bool opaque) {
  if (pixels_ == nullptr || texels_ == nullptr) return false;
  const Texels* t = texels_->Of(texture);
  if (t == nullptr || src.x < 0 || src.y < 0 || src.x + src.w > t->w || src.y + src.h > t->h) return false;
  SDL_RenderFlush(renderer_);  // what SDL still holds lands first
  for (int i = 0; i < count; ++i) ScaledOntoPixels(pixels_, *t, src, x, y, kx, ky, rects[i], opaque, row_.data());
  return true;
}

bool ScaledCopier::Scratch(int w, int h) {
  if (scratch_ != nullptr && w <= scratchW_ && h <= scratchH_) return true;
  if (scratch_ != nullptr) SDL_DestroyTexture(scratch_);
  // At least a screenful, so it is made once.
  scratchW_ = std::max({w, scratchW_, viewport_.w + 8});
  scratchH_ = std::max({h, scratchH_, viewport_.h + 8});
  scratch_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, scratchW_, scratchH_);
  if (scratch_ == nullptr) {
    scratchW_ = scratchH_ = 0;
    return false;
  }
  owner_ = renderer_;
  return true;
}

void ScaledCopier::DrawUnblended(SDL_Texture* texture, const SDL_Rect& src, int x, int y, int kx, int ky,
                                 const SDL_Rect& seen, int originX, int originY) {
  // Unblended, a texel is its pixels wherever it is cut: the part in view goes straight on in up
  // to nine copies that all fit (whole texels in the middle, cut ones at the edges).
  Span columns[3], rows[3];
  const int nc = SpansInView(x, kx, seen.x, seen.x + seen.w, columns);
  const int nr = SpansInView(y, ky, seen.y, seen.y + seen.h, rows);
  SDL_BlendMode textureBlend = SDL_BLENDMODE_BLEND;
  SDL_GetTextureBlendMode(texture, &textureBlend);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
  for (int r = 0; r < nr; ++r)
    for (int c = 0; c < nc; ++c) {
      const SDL_Rect part{src.x + columns[c].texel, src.y + rows[r].texel, columns[c].texels, rows[r].texels};
      const SDL_Rect at{columns[c].from - originX, rows[r].from - originY, columns[c].to - columns[c].from,
                        rows[r].to - rows[r].from};
      SDL_RenderCopy(renderer_, texture, &part, &at);
    }
  SDL_SetTextureBlendMode(texture, textureBlend);
}

ScaledCopier::Ring* ScaledCopier::RingFor(SDL_Texture* picture, int k, int cols, int rows) {
  Ring* oldest = nullptr;
  for (Ring& r : rings_) {
    if (r.ring.picture() == picture && r.ring.k() == k && r.texture != nullptr) return &r;
    if (r.used != flush_ && (oldest == nullptr || r.used < oldest->used)) oldest = &r;
  }
  if (oldest == nullptr) return nullptr;
  Ring& r = *oldest;
  int w = 0, h = 0;
  if (r.texture != nullptr) SDL_QueryTexture(r.texture, nullptr, nullptr, &w, &h);
  if (r.texture == nullptr || w != cols * k || h != rows * k) {
    if (r.texture != nullptr) SDL_DestroyTexture(r.texture);
    r.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, cols * k, rows * k);
    if (r.texture == nullptr) {
      r.ring.Reset(nullptr, 1, 0, 0);
      return nullptr;
    }
    owner_ = renderer_;
  }
  r.ring.Reset(picture, k, cols, rows);
  return &r;
}

void ScaledCopier::ScaleIn(SDL_Texture* texture, const Ring& r, const ScaledRing::Place& place, int sheetW) {
  // Cut where the sheet ends: past it the ring's texels are the next tile's.
  const int x0 = place.texels.x, x1 = place.texels.x + place.texels.w;
  const int cuts[] = {x0, std::clamp(0, x0, x1), std::clamp(sheetW, x0, x1), x1};
  for (int i = 0; i < 3; ++i) {
    if (cuts[i] >= cuts[i + 1]) continue;
    const int from = cuts[i] >= 0 && cuts[i] < sheetW ? cuts[i] : cuts[i] - r.shift;
    const SDL_Rect texels{from, place.texels.y, cuts[i + 1] - cuts[i], place.texels.h};
    const SDL_Rect pixels{place.pixels.x + (cuts[i] - x0) * r.ring.k(), place.pixels.y, texels.w * r.ring.k(),
                          place.pixels.h};
    SDL_RenderCopy(renderer_, texture, &texels, &pixels);
  }
}

bool ScaledCopier::DrawFromRing(SDL_Texture* texture, const SDL_Rect& src, const SDL_FRect& whole, int x, int y, int k,
                                const SDL_Rect* rects, int count, SDL_Color color, SDL_BlendMode blend) {
  int sheetW = 0, sheetH = 0;
  if (SDL_QueryTexture(texture, nullptr, nullptr, &sheetW, &sheetH) != 0) return false;
  Ring* r = RingFor(texture, k, std::min(sheetW, viewport_.w / k + 2), std::min(sheetH, viewport_.h / k + 2));
  if (r == nullptr) return false;
  const bool first = r->used != flush_;
  if (first) {
    // All this flush can want of the sheet: its texels across the view from this copy on (the
    // next tile's among them, past the sheet's end). What lies beyond makes room.
    r->ring.KeepOnly(SDL_Rect{src.x + FloorDiv(viewport_.x - x, k), src.y + FloorDiv(viewport_.y - y, k),
                              viewport_.w / k + 2, viewport_.h / k + 2});
  }
  // Another picture of the sheet in this flush that is the same strip's next tile, a whole
  // number of texels along, goes on in the ring past the sheet's end (or before its start).
  int shift = 0;
  if (!first && !SameRect(whole, r->anchor) && whole.y == r->anchor.y && whole.w == r->anchor.w &&
      whole.h == r->anchor.h) {
    const float along = (whole.x - r->anchor.x) / static_cast<float>(k);
    if (along == std::floor(along)) shift = static_cast<int>(along);
  }
  // The texels the rectangles need, whole ones, as the ring numbers them.
  SDL_Rect need{0, 0, 0, 0};
  for (int i = 0; i < count; ++i) {
    const SDL_Rect& p = rects[i];
    const int tx0 = (p.x - x) / k, tx1 = (p.x + p.w - x + k - 1) / k;
    const int ty0 = (p.y - y) / k, ty1 = (p.y + p.h - y + k - 1) / k;
    const SDL_Rect t{src.x + tx0, src.y + ty0, tx1 - tx0, ty1 - ty0};
    if (i == 0) need = t;
    else SDL_UnionRect(&need, &t, &need);
  }
  const SDL_Rect sheet{0, -sheetH, sheetW, 3 * sheetH};
  SDL_Rect shifted{need.x + shift, need.y, need.w, need.h}, inside{};
  // Where the two tiles overlap, the ring holds the first one's texels: such a piece is the
  // sheet's own.
  if (shift != 0 && SDL_IntersectRect(&shifted, &sheet, &inside)) shift = 0;
  if (shift != 0) {
    need = shifted;
    if (shift != r->shift) {
      r->ring.KeepOnly(sheet);
      r->shift = shift;
    }
  }
  ScaledRing::Place scaleIn[16];
  int scaling = 0;
  // Another picture of the same sheet drawn in this flush may not push out what it holds.
  if (!r->ring.Take(need, first, scaleIn, scaling)) return false;
  if (first) r->anchor = whole;
  r->used = flush_;
  if (scaling > 0) {
    const PlainCopies plain(texture);
    SDL_SetRenderTarget(renderer_, r->texture);
    for (int i = 0; i < scaling; ++i) ScaleIn(texture, *r, scaleIn[i], sheetW);
    SDL_SetRenderTarget(renderer_, nullptr);
  }
  SDL_SetTextureBlendMode(r->texture, blend);
  SDL_SetTextureColorMod(r->texture, color.r, color.g, color.b);
  SDL_SetTextureAlphaMod(r->texture, color.a);
  for (int i = 0; i < count; ++i) {
    const SDL_Rect& p = rects[i];
    // The picture drawn k times its size, as if whole: where this rectangle of it lies.
    const SDL_Rect scaled{(src.x + shift) * k + (p.x - x), src.y * k + (p.y - y), p.w, p.h};
    ScaledRing::Span spans[4];
    const int n = r->ring.Find(scaled, spans);
    for (int j = 0; j < n; ++j) {
      const SDL_Rect at{p.x - viewport_.x + spans[j].scaled.x - scaled.x, p.y - viewport_.y + spans[j].scaled.y - scaled.y,
                        spans[j].scaled.w, spans[j].scaled.h};
      SDL_RenderCopy(renderer_, r->texture, &spans[j].pixels, &at);
    }
  }
  return true;
}

bool ScaledCopier::Kept(int w, int h) {
  if (keptTexture_ != nullptr && w <= keptW_ && h <= keptH_ && keptFormat_ == outputFormat_) return true;
  if (keptTexture_ != nullptr) SDL_DestroyTexture(keptTexture_);
  keptW_ = std::max(w, viewport_.w);
  keptH_ = std::max(h, viewport_.h);
  // In the output's own format it is copied out as it is (a window's RGB888 under X11 takes a
  // converting loop per pixel from ARGB8888); unblended, the output gets the same bytes.
  keptFormat_ = outputFormat_;
  keptTexture_ = SDL_CreateTexture(renderer_, keptFormat_, SDL_TEXTUREACCESS_TARGET, keptW_, keptH_);
  kept_ = Key{};
  if (keptTexture_ == nullptr) keptW_ = keptH_ = 0;
  if (keptTexture_ != nullptr) owner_ = renderer_;
  return keptTexture_ != nullptr;
}

SDL_Rect ScaledCopier::OutputRect(const SDL_FRect& dst) const {
  const SDL_Rect at{static_cast<int>(static_cast<float>(viewport_.x) + dst.x),
                    static_cast<int>(static_cast<float>(viewport_.y) + dst.y), static_cast<int>(dst.w),
                    static_cast<int>(dst.h)};
  SDL_Rect seen{};
  if (!SDL_IntersectRect(&at, &viewport_, &seen)) return SDL_Rect{0, 0, 0, 0};
  return seen;
}

bool ScaledCopier::Takes(const SDL_Rect& src, const SDL_FRect& dst, const SDL_FRect& whole, bool evenInside) const {
  if (!active_ || src.w <= 0 || src.h <= 0) return false;
  const int w = static_cast<int>(dst.w), h = static_cast<int>(dst.h);
  if (w <= 0 || h <= 0 || w % src.w != 0 || h % src.h != 0) return false;
  if (w == src.w && h == src.h) return false;
  const int wx = static_cast<int>(static_cast<float>(viewport_.x) + whole.x);
  const int wy = static_cast<int>(static_cast<float>(viewport_.y) + whole.y);
  return evenInside || wx < 0 || wy < 0 || wx + static_cast<int>(whole.w) > outputW_ ||
         wy + static_cast<int>(whole.h) > outputH_;
}

bool ScaledCopier::Draw(SDL_Texture* texture, const SDL_Rect& src, const SDL_FRect& dst, const SDL_FRect& whole,
                        SDL_Color color, SDL_BlendMode blend, bool evenInside, const SDL_Rect* parts,
                        int partCount, const Overlay* over, int overCount) {
  overDrawn_ = false;
  if (texture == nullptr || !Takes(src, dst, whole, evenInside)) return false;
  // Where SDL puts it, in output pixels: it cuts the corners to whole pixels the same way.
  const int x = static_cast<int>(static_cast<float>(viewport_.x) + dst.x);
  const int y = static_cast<int>(static_cast<float>(viewport_.y) + dst.y);
  const int w = static_cast<int>(dst.w), h = static_cast<int>(dst.h);
  const int kx = w / src.w, ky = h / src.h;

  // The texels that land in the view, whole ones, from the first partly seen to the last.
  int left = std::max(x, viewport_.x), right = std::min(x + w, viewport_.x + viewport_.w);
  int top = std::max(y, viewport_.y), bottom = std::min(y + h, viewport_.y + viewport_.h);
  if (left >= right || top >= bottom) return true;  // SDL would scale it all and show none of it
  const SDL_Rect seen{left, top, right - left, bottom - top};
  const SDL_Rect* drawn = parts != nullptr ? parts : &seen;
  const int drawnCount = parts != nullptr ? partCount : 1;
  const bool white = color.r == 255 && color.g == 255 && color.b == 255 && color.a == 255;
  // A piece of a picture wider than the view: a background strip, which scrolls.
  const bool scrolls = !evenInside && kx == ky && whole.w > static_cast<float>(viewport_.w);
  if (blend == SDL_BLENDMODE_NONE && white) {
    Key key{texture, src, x, y, w, h};
    if (overCount <= kMostOver) {
      key.overCount = overCount;
      for (int i = 0; i < overCount; ++i) {
        key.overSrc[i] = over[i].src;
        key.overAt[i] = SDL_Rect{static_cast<int>(static_cast<float>(viewport_.x) + over[i].dst.x),
                                 static_cast<int>(static_cast<float>(viewport_.y) + over[i].dst.y),
                                 static_cast<int>(over[i].dst.w), static_cast<int>(over[i].dst.h)};
      }
    }
    const bool large = seen.w * seen.h * 2 >= viewport_.w * viewport_.h;
    if (large && overCount <= kMostOver && (key == kept_ || key == seenBefore_) && Kept(seen.w, seen.h)) {
      // A large picture that stays where it is (the sky, fixed to the camera): scaled once into
      // the kept texture with what lies over it, then copied as it is, frame after frame (what is
      // seen of it).
      if (!(key == kept_)) {
        SDL_SetRenderTarget(renderer_, keptTexture_);
        DrawUnblended(texture, src, x, y, kx, ky, seen, left, top);
        // Blended by SDL as it would blend them on the screen, once.
        for (int i = 0; i < key.overCount; ++i) {
          const SDL_Rect at{key.overAt[i].x - left, key.overAt[i].y - top, key.overAt[i].w, key.overAt[i].h};
          SDL_RenderCopy(renderer_, texture, &key.overSrc[i], &at);
        }
        SDL_SetRenderTarget(renderer_, nullptr);
        kept_ = key;
      }
      overDrawn_ = true;
      SDL_SetTextureBlendMode(keptTexture_, SDL_BLENDMODE_NONE);
      for (int i = 0; i < drawnCount; ++i) {
        const SDL_Rect& p = drawn[i];
        const SDL_Rect from{p.x - left, p.y - top, p.w, p.h}, at{p.x - viewport_.x, p.y - viewport_.y, p.w, p.h};
        SDL_RenderCopy(renderer_, keptTexture_, &from, &at);
      }
      return true;
    }
    if (large) seenBefore_ = key;
    if (Direct(texture, src, x, y, kx, ky, drawn, drawnCount, true)) return true;
    if (!large && scrolls && DrawFromRing(texture, src, whole, x, y, kx, drawn, drawnCount, color, blend)) return true;
    for (int i = 0; i < drawnCount; ++i) DrawUnblended(texture, src, x, y, kx, ky, drawn[i], viewport_.x, viewport_.y);
    return true;
  }
  if (parts != nullptr) {
    // Blended, the parts' bounds: scaled texels overlapping would be blended twice.
    SDL_Rect bounds = parts[0];
    for (int i = 1; i < partCount; ++i) SDL_UnionRect(&bounds, &parts[i], &bounds);
    left = bounds.x, right = bounds.x + bounds.w, top = bounds.y, bottom = bounds.y + bounds.h;
  }
  const SDL_Rect blended{left, top, right - left, bottom - top};
  if (white && blend == SDL_BLENDMODE_BLEND && Direct(texture, src, x, y, kx, ky, &blended, 1, false)) return true;
  if (scrolls && DrawFromRing(texture, src, whole, x, y, kx, &blended, 1, color, blend)) return true;
  const int tx0 = (left - x) / kx, tx1 = (right - x + kx - 1) / kx;
  const int ty0 = (top - y) / ky, ty1 = (bottom - y + ky - 1) / ky;
  const SDL_Rect part{src.x + tx0, src.y + ty0, tx1 - tx0, ty1 - ty0};
  const SDL_Rect scaled{0, 0, part.w * kx, part.h * ky};
  if (!Scratch(scaled.w, scaled.h)) return false;

  // Scaled unblended and untinted into the scratch, then copied 1:1 with the copy's blending and
  // tint, cut to what is seen: SDL's own two steps, over the part in view only.
  {
    const PlainCopies plain(texture);
    SDL_SetRenderTarget(renderer_, scratch_);
    SDL_RenderCopy(renderer_, texture, &part, &scaled);
    SDL_SetRenderTarget(renderer_, nullptr);
  }

  SDL_SetTextureBlendMode(scratch_, blend);
  SDL_SetTextureColorMod(scratch_, color.r, color.g, color.b);
  SDL_SetTextureAlphaMod(scratch_, color.a);
  const int sx = x + tx0 * kx, sy = y + ty0 * ky;  // the scratch's top-left, in output pixels
  const SDL_Rect from{left - sx, top - sy, right - left, bottom - top};
  const SDL_Rect at{left - viewport_.x, top - viewport_.y, right - left, bottom - top};
  SDL_RenderCopy(renderer_, scratch_, &from, &at);
  return true;
}

}  // namespace eng
