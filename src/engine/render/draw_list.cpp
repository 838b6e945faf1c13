#include "engine/render/draw_list.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/render/exact_blend.h"
#include "engine/render/frame_hash.h"

namespace eng {

namespace {
// More distinct layers and orders than this in one list go through a comparison sort.
constexpr std::size_t kMostGroups = 64;
}  // namespace

DrawList::DrawList() {
  vertices_.reserve(4 * 4096);
  copies_.reserve(4096);
  keys_.reserve(4096);
  batchIndices_.reserve(6 * 4096);
  GrowRun(4096);
  groups_.reserve(kMostGroups);
  groupStart_.reserve(kMostGroups + 1);
  groupOf_.reserve(4096);
  sorted_.reserve(4096);
  parts_.reserve(4096);
  columns_.reserve(4096);
  overlays_.reserve(64);
}

void DrawList::Clear() {
  vertices_.clear();
  copies_.clear();
  keys_.clear();
  parts_.clear();
  overlays_.clear();
}

void DrawList::AddTo(FrameHash& hash) const {
  static_assert(sizeof(SDL_Vertex) == 20, "vertices are hashed as plain bytes");
  static_assert(sizeof(Key) == 24, "keys are hashed as plain bytes");
  hash.Add(static_cast<std::uint64_t>(keys_.size()));
  hash.AddBytes(keys_.data(), keys_.size() * sizeof(Key));
  hash.AddBytes(vertices_.data(), vertices_.size() * sizeof(SDL_Vertex));
  static_assert(sizeof(Copy) == 96, "copies are hashed as plain bytes");
  hash.AddBytes(copies_.data(), copies_.size() * sizeof(Copy));
  static_assert(sizeof(Overlay) == 32, "overlays are hashed as plain bytes");
  hash.AddBytes(overlays_.data(), overlays_.size() * sizeof(Overlay));
}

void DrawList::SetSort(int layer, int order) {
  std::uint64_t l = static_cast<std::uint64_t>(std::clamp(layer, 0, 0xFFFF));
  std::uint64_t o = static_cast<std::uint64_t>(std::clamp(order, -32768, 32767) + 32768);
  sortBase_ = (l << 48) | (o << 32);
}

void DrawList::AddQuad(SDL_Texture* texture, const SDL_FPoint (&corners)[4], const SDL_FPoint (&uv)[4],
                       SDL_Color color) {
  auto quad = static_cast<std::uint32_t>(vertices_.size() / 4);
  for (int i = 0; i < 4; ++i) vertices_.push_back(SDL_Vertex{corners[i], color, uv[i]});
  keys_.push_back(Key{sortBase_ | keys_.size(), texture, quad});
}

SDL_Vertex* DrawList::AddQuads(SDL_Texture* texture, std::size_t count) {
  const std::size_t first = vertices_.size();
  auto quad = static_cast<std::uint32_t>(first / 4);
  vertices_.resize(first + 4 * count);
  for (std::size_t i = 0; i < count; ++i) keys_.push_back(Key{sortBase_ | keys_.size(), texture, quad++});
  return vertices_.data() + first;
}

void DrawList::AddCopy(SDL_Texture* texture, const SDL_Rect& src, const SDL_FRect& dst, SDL_Color color, bool opaque,
                       bool mirrored, const SDL_FRect* whole) {
  auto copy = static_cast<std::uint32_t>(copies_.size());
  bool white = color.r == 255 && color.g == 255 && color.b == 255 && color.a == 255;
  copies_.push_back(Copy{src, dst, whole != nullptr ? *whole : dst, color, opaque && white, mirrored});
  keys_.push_back(Key{sortBase_ | keys_.size(), texture, copy | kCopy, opaque && white ? 1u : 0u});
}

void DrawList::AddOverlay(const SDL_Rect& src, const SDL_FRect& dst) {
  assert(!copies_.empty());
  Copy& c = copies_.back();
  if (c.overCount == 0) c.firstOver = static_cast<int>(overlays_.size());
  overlays_.push_back(Overlay{src, dst});
  ++c.overCount;
}

void DrawList::AddMirroredCopy(SDL_Texture* texture, SDL_Texture* mirroredSheet, int sheetWidth, const SDL_Rect& src,
                               const SDL_FRect& dst, SDL_Color color, bool opaque, const SDL_FRect* whole) {
  AddCopy(texture, src, dst, color, opaque, true, whole);
  copies_.back().twin = mirroredSheet;
  copies_.back().twinX = sheetWidth - src.x - src.w;
}

void DrawList::AddTurnedCopy(SDL_Texture* texture, const SDL_Rect& src, const SDL_FRect& dst, SDL_FPoint centre,
                             float degrees, bool mirrored, bool upsideDown, SDL_Color color) {
  AddCopy(texture, src, dst, color, false, mirrored);
  Copy& c = copies_.back();
  c.upsideDown = upsideDown;
  c.degrees = degrees;
  c.centre = centre;
}

namespace {
bool Whole(float v) { return v == std::floor(v); }

// Upright, unflipped, at whole pixels and a whole number of times its size: its texels land on
// known pixels, so any part of it can be drawn alone.
bool Cuttable(const SDL_Rect& src, const SDL_FRect& dst, bool mirrored, bool turned) {
  if (mirrored || turned || src.w <= 0 || src.h <= 0) return false;
  if (!Whole(dst.x) || !Whole(dst.y) || !Whole(dst.w) || !Whole(dst.h)) return false;
  const int w = static_cast<int>(dst.w), h = static_cast<int>(dst.h);
  return w > 0 && h > 0 && w % src.w == 0 && h % src.h == 0;
}
}  // namespace

void DrawList::Occlude() {
  // Front to back: each copy learns what the opaque ones in front of it leave seen.
  cover_.Clear();
  Cover::Parts seen;
  const SDL_Point origin = scaled_.viewOrigin();
  bool covering = false;  // nothing is covered in front of the frontmost opaque copy
  for (auto k = keys_.rbegin(); k != keys_.rend(); ++k) {
    if ((k->item & kCopy) == 0 || k->texture == nullptr || (!covering && k->opaque == 0)) continue;
    Copy& c = copies_[k->item & ~kCopy];
    const bool turned = c.degrees != 0.0f || c.upsideDown;
    if (turned) continue;
    const SDL_Rect at = scaled_.OutputRect(c.dst);
    if (at.w <= 0 || at.h <= 0) continue;
    // SDL cuts a copy reaching past the view by its own reckoning, texels and all: what it alone
    // draws is cut only when it lies inside the view.
    const SDL_Rect full{static_cast<int>(c.dst.x) + origin.x, static_cast<int>(c.dst.y) + origin.y,
                        static_cast<int>(c.dst.w), static_cast<int>(c.dst.h)};
    const bool upright = Cuttable(c.src, c.dst, c.mirrored, turned);
    const bool cuttable = upright && (SDL_RectEquals(&full, &at) || scaled_.Takes(c.src, c.dst, c.whole));
    const int n = cover_.Seen(at, seen);
    if (n == 0) {
      c.partCount = 0;
    } else if (cuttable && !(n == 1 && SDL_RectEquals(&seen[0], &at)) &&
               parts_.size() + static_cast<std::size_t>(n) <= parts_.capacity()) {
      c.firstPart = static_cast<int>(parts_.size());
      c.partCount = n;
      parts_.insert(parts_.end(), seen.begin(), seen.begin() + n);
    }
    // Drawn unblended over exactly that rectangle, it hides whatever lies behind it there.
    if (c.opaque && upright) {
      cover_.Add(at);
      covering = true;
    }
  }
}

bool DrawList::CoversFrame() const {
  // SDL clears the whole target, whatever the view: only a view that is all of it can be covered.
  if (!scaled_.viewIsOutput()) return false;
  Cover::Parts seen;
  return cover_.Seen(scaled_.view(), seen) == 0;
}

void DrawList::DrawParts(SDL_Renderer* renderer, SDL_Texture* texture, const Copy& c) {
  // Whole texels around each part: an opaque copy's overlap is the same pixels again; a blended
  // one goes once, over the bounds of its parts.
  const SDL_Point origin = scaled_.viewOrigin();
  const int x = static_cast<int>(c.dst.x) + origin.x, y = static_cast<int>(c.dst.y) + origin.y;
  const int kx = static_cast<int>(c.dst.w) / c.src.w, ky = static_cast<int>(c.dst.h) / c.src.h;
  const SDL_Rect* parts = parts_.data() + c.firstPart;
  SDL_Rect bounds = parts[0];
  for (int i = 1; i < c.partCount; ++i) SDL_UnionRect(&bounds, &parts[i], &bounds);
  const int count = c.opaque ? c.partCount : 1;
  const bool untinted = (c.color.r & c.color.g & c.color.b & c.color.a) == 255 && kx * ky > 1;
  for (int i = 0; i < count; ++i) {
    const SDL_Rect& p = c.opaque ? parts[i] : bounds;
    const int tx0 = (p.x - x) / kx, tx1 = (p.x + p.w - x + kx - 1) / kx;
    const int ty0 = (p.y - y) / ky, ty1 = (p.y + p.h - y + ky - 1) / ky;
    const SDL_Rect from{c.src.x + tx0, c.src.y + ty0, tx1 - tx0, ty1 - ty0};
    const SDL_FRect to{c.dst.x + static_cast<float>(tx0 * kx), c.dst.y + static_cast<float>(ty0 * ky),
                       static_cast<float>((tx1 - tx0) * kx), static_cast<float>((ty1 - ty0) * ky)};
    if (!untinted || !scaled_.DrawInside(texture, from, to, c.opaque)) SDL_RenderCopyF(renderer, texture, &from, &to);
  }
}

void DrawList::DrawCopy(SDL_Renderer* renderer, SDL_Texture* texture, const Copy& c) {
  if (texture == nullptr || c.partCount == 0) return;
  const bool turned = c.degrees != 0.0f || c.upsideDown;
  const SDL_Rect* parts = c.partCount > 0 ? parts_.data() + c.firstPart : nullptr;
  // A copy at its own size is never the scaled copier's (most sprites): not asked.
  const bool ownSize = static_cast<int>(c.dst.w) == c.src.w && static_cast<int>(c.dst.h) == c.src.h && c.src.w > 0 &&
                       c.src.h > 0;
  const Overlay* over = c.overCount > 0 ? overlays_.data() + c.firstOver : nullptr;
  if (!c.mirrored && !turned && !ownSize &&
      scaled_.Draw(texture, c.src, c.dst, c.whole, c.color, c.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND, false,
                   parts, std::max(c.partCount, 0), over, c.overCount)) {
    if (!scaled_.overDrawn()) DrawOverlays(renderer, texture, c);
    ++batches_;
    return;
  }
  const bool tinted = c.color.r != 255 || c.color.g != 255 || c.color.b != 255 || c.color.a != 255;
  if (pixels_ != nullptr && ownSize && !turned && !tinted && parts == nullptr && (!c.mirrored || c.twin != nullptr) &&
      DrawDirect(renderer, texture, c)) {
    ++batches_;
    return;
  }
  if (pixels_ != nullptr && !ownSize && !turned && !c.mirrored && !c.opaque && parts == nullptr &&
      DrawScaledDirect(renderer, texture, c)) {
    ++batches_;
    return;
  }
  if (c.twin != nullptr && !turned && DrawFromTwin(renderer, c, ownSize)) {
    ++batches_;
    return;
  }
  if (tinted) {
    SDL_SetTextureColorMod(texture, c.color.r, c.color.g, c.color.b);
    SDL_SetTextureAlphaMod(texture, c.color.a);
  }
  if (c.opaque) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
  if (turned) {
    const int flip = (c.mirrored ? SDL_FLIP_HORIZONTAL : 0) | (c.upsideDown ? SDL_FLIP_VERTICAL : 0);
    SDL_RenderCopyExF(renderer, texture, &c.src, &c.dst, c.degrees, &c.centre, static_cast<SDL_RendererFlip>(flip));
  } else if (c.mirrored) {
    SDL_RenderCopyExF(renderer, texture, &c.src, &c.dst, 0.0, nullptr, SDL_FLIP_HORIZONTAL);
  } else if (parts != nullptr) {
    DrawParts(renderer, texture, c);
  } else if (tinted || ownSize || !scaled_.DrawInside(texture, c.src, c.dst, c.opaque)) {
    SDL_RenderCopyF(renderer, texture, &c.src, &c.dst);
  }
  if (c.opaque) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  if (c.overCount > 0) {
    DrawOverlays(renderer, texture, c);
  } else if (tinted) {
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
  }
  ++batches_;
}

void DrawList::DrawOverlays(SDL_Renderer* renderer, SDL_Texture* texture, const Copy& c) {
  // Whole, even where the copy under it is covered: what covers it is drawn after.
  const bool tinted = c.color.r != 255 || c.color.g != 255 || c.color.b != 255 || c.color.a != 255;
  for (int i = 0; i < c.overCount; ++i) {
    const Overlay& o = overlays_[static_cast<std::size_t>(c.firstOver + i)];
    if (scaled_.Draw(texture, o.src, o.dst, o.dst, c.color, SDL_BLENDMODE_BLEND)) continue;
    if (tinted) {
      SDL_SetTextureColorMod(texture, c.color.r, c.color.g, c.color.b);
      SDL_SetTextureAlphaMod(texture, c.color.a);
    }
    SDL_RenderCopyF(renderer, texture, &o.src, &o.dst);
  }
  if (tinted) {
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
  }
}

bool DrawList::DrawFromTwin(SDL_Renderer* renderer, const Copy& c, bool ownSize) {
  const SDL_Rect src{c.twinX, c.src.y, c.src.w, c.src.h};
  const SDL_BlendMode blend = c.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
  // Larger by a whole factor: scaled unblended, then blended 1:1, SDL's flip's own two steps.
  if (!ownSize && scaled_.Draw(c.twin, src, c.dst, c.whole, c.color, blend, true)) return true;
  if (!scaled_.active() || c.dst.w != static_cast<float>(c.src.w) || c.dst.h != static_cast<float>(c.src.h)) return false;
  // 1:1: flipping first and blending after is blending the flipped texels.
  const bool tinted = c.color.r != 255 || c.color.g != 255 || c.color.b != 255 || c.color.a != 255;
  if (tinted) {
    SDL_SetTextureColorMod(c.twin, c.color.r, c.color.g, c.color.b);
    SDL_SetTextureAlphaMod(c.twin, c.color.a);
  }
  if (c.opaque) SDL_SetTextureBlendMode(c.twin, SDL_BLENDMODE_NONE);
  SDL_RenderCopyF(renderer, c.twin, &src, &c.dst);
  if (c.opaque) SDL_SetTextureBlendMode(c.twin, SDL_BLENDMODE_BLEND);
  if (tinted) {
    SDL_SetTextureColorMod(c.twin, 255, 255, 255);
    SDL_SetTextureAlphaMod(c.twin, 255);
  }
  return true;
}

bool DrawList::DrawDirect(SDL_Renderer* renderer, SDL_Texture* texture, const Copy& c) {
  if (!Whole(c.dst.x) || !Whole(c.dst.y)) return false;
  SDL_Texture* from = c.mirrored ? c.twin : texture;
  const Texels* texels = texels_.Of(from);
  if (texels == nullptr) return false;
  // Only what SDL would do with it as it stands: blended (or opaque, unblended), untinted.
  SDL_BlendMode blend = SDL_BLENDMODE_INVALID;
  Uint8 r = 0, g = 0, b = 0, a = 0;
  SDL_GetTextureBlendMode(from, &blend);
  SDL_GetTextureColorMod(from, &r, &g, &b);
  SDL_GetTextureAlphaMod(from, &a);
  if ((!c.opaque && blend != SDL_BLENDMODE_BLEND) || (r & g & b & a) != 255) return false;
  // SDL's unblended copy onto RGB888 writes its own fourth byte.
  if (c.opaque && pixels_->format->format != SDL_PIXELFORMAT_ARGB8888) return false;
  const SDL_Rect src{c.mirrored ? c.twinX : c.src.x, c.src.y, c.src.w, c.src.h};
  if (src.x < 0 || src.y < 0 || src.x + src.w > texels->w || src.y + src.h > texels->h) return false;
  SDL_RenderFlush(renderer);  // what SDL still holds is drawn first
  const SDL_Point origin = scaled_.viewOrigin();
  CopyOntoPixels(pixels_, scaled_.view(), *texels, src, static_cast<int>(c.dst.x) + origin.x,
                 static_cast<int>(c.dst.y) + origin.y, c.opaque);
  ++directCopies_;
  return true;
}

bool DrawList::DrawScaledDirect(SDL_Renderer* renderer, SDL_Texture* texture, const Copy& c) {
  // SDL's scaled blend onto ARGB8888 is exact_blend's arithmetic (onto RGB888 it leaves the
  // fourth byte empty: SDL's there).
  if (pixels_->format->format != SDL_PIXELFORMAT_ARGB8888) return false;
  if (!Whole(c.dst.x) || !Whole(c.dst.y) || !Whole(c.dst.w) || !Whole(c.dst.h)) return false;
  const SDL_Point origin = scaled_.viewOrigin();
  const SDL_Rect at{static_cast<int>(c.dst.x) + origin.x, static_cast<int>(c.dst.y) + origin.y,
                    static_cast<int>(c.dst.w), static_cast<int>(c.dst.h)};
  // Past the frame's edge SDL scales into a picture of its own first, and past the view's it cuts
  // by its own reckoning: only a copy wholly inside both is taken.
  const SDL_Rect& view = scaled_.view();
  if (at.w <= 0 || at.h <= 0 || at.x < 0 || at.y < 0 || at.x + at.w > pixels_->w || at.y + at.h > pixels_->h)
    return false;
  if (at.x < view.x || at.y < view.y || at.x + at.w > view.x + view.w || at.y + at.h > view.y + view.h) return false;
  const Texels* texels = texels_.Of(texture);
  if (texels == nullptr) return false;
  if (c.src.x < 0 || c.src.y < 0 || c.src.x + c.src.w > texels->w || c.src.y + c.src.h > texels->h) return false;
  SDL_BlendMode blend = SDL_BLENDMODE_INVALID;
  SDL_ScaleMode scale = SDL_ScaleModeLinear;
  Uint8 r = 0, g = 0, b = 0, a = 0;
  SDL_GetTextureBlendMode(texture, &blend);
  SDL_GetTextureScaleMode(texture, &scale);
  SDL_GetTextureColorMod(texture, &r, &g, &b);
  SDL_GetTextureAlphaMod(texture, &a);
  if (blend != SDL_BLENDMODE_BLEND || scale != SDL_ScaleModeNearest || (r & g & b & a) != 255) return false;
  SDL_RenderFlush(renderer);  // what SDL still holds is drawn first
  columns_.resize(static_cast<std::size_t>(at.w));
  for (int i = 0; i < at.w; ++i) columns_[static_cast<std::size_t>(i)] = c.src.x + NearestTexel(i, c.src.w, at.w);
  const BlendMod mod{c.color.r, c.color.g, c.color.b, c.color.a};
  auto* out = static_cast<std::uint8_t*>(pixels_->pixels) + at.y * pixels_->pitch;
  for (int j = 0; j < at.h; ++j, out += pixels_->pitch) {
    const int ty = c.src.y + NearestTexel(j, c.src.h, at.h);
    const auto* row = reinterpret_cast<const std::uint32_t*>(texels->pixels + ty * texels->pitch);
    BlendGatherRow(reinterpret_cast<std::uint32_t*>(out) + at.x, at.w, row, columns_.data(), mod);
  }
  ++directCopies_;
  return true;
}

void DrawList::GrowRun(std::uint32_t quads) {
  for (auto q = static_cast<int>(runIndices_.size() / 6); q < static_cast<int>(quads); ++q)
    for (int i : {0, 1, 2, 0, 2, 3}) runIndices_.push_back(4 * q + i);
}

void DrawList::AddToBatch(std::uint32_t quad) {
  const std::uint32_t first = quad * 4;
  if (batchQuads_ == 0) {
    batchFirst_ = batchEnd_ = first;
    batchInRun_ = true;
  } else if (batchInRun_ && first != batchEnd_) {
    // Out of the run: its indices are written out, and this one's after them.
    batchInRun_ = false;
    batchIndices_.assign(runIndices_.begin(), runIndices_.begin() + 6 * batchQuads_);
  }
  ++batchQuads_;
  if (batchInRun_) {
    batchEnd_ = first + 4;
    const auto made = static_cast<std::uint32_t>(runIndices_.size() / 6);
    if (made < batchQuads_) GrowRun(std::max(batchQuads_, 2 * made));
    return;
  }
  if (first < batchFirst_) {
    // A quad submitted before the batch's first (a later sort order): move the indices on.
    const int shift = static_cast<int>(batchFirst_ - first);
    for (int& i : batchIndices_) i += shift;
    batchFirst_ = first;
  }
  batchEnd_ = std::max(batchEnd_, first + 4);
  const int base = static_cast<int>(first - batchFirst_);
  for (int i : {0, 1, 2, 0, 2, 3}) batchIndices_.push_back(base + i);
}

const SDL_Vertex* DrawList::BatchQuad(std::uint32_t q) const {
  const std::uint32_t first = batchInRun_ ? 4 * q : static_cast<std::uint32_t>(batchIndices_[6 * q]);
  return vertices_.data() + batchFirst_ + first;
}

bool DrawList::FillDirect(SDL_Renderer* renderer) {
  // SDL draws a pair of triangles that make an upright rectangle of one colour as a blended fill
  // of that rectangle; only batches made of nothing else go onto the pixels here.
  auto same = [](SDL_Color a, SDL_Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; };
  for (std::uint32_t q = 0; q < batchQuads_; ++q) {
    const SDL_Vertex* v = BatchQuad(q);
    const float x0 = v[0].position.x, y0 = v[0].position.y, x1 = v[2].position.x, y1 = v[2].position.y;
    if (!(x1 > x0 && y1 > y0) || !Whole(x0) || !Whole(y0) || !Whole(x1) || !Whole(y1)) return false;
    if (v[1].position.x != x1 || v[1].position.y != y0 || v[3].position.x != x0 || v[3].position.y != y1) return false;
    if (!same(v[0].color, v[1].color) || !same(v[0].color, v[2].color) || !same(v[0].color, v[3].color)) return false;
    // Far outside, float to int would not be what SDL makes of it.
    if (std::fabs(x0) > 1e6f || std::fabs(y0) > 1e6f || std::fabs(x1) > 1e6f || std::fabs(y1) > 1e6f) return false;
  }
  SDL_RenderFlush(renderer);  // what SDL still holds is drawn first
  const SDL_Point origin = scaled_.viewOrigin();
  const SDL_Rect& view = scaled_.view();
  auto* pixels = static_cast<std::uint8_t*>(pixels_->pixels);
  for (std::uint32_t q = 0; q < batchQuads_; ++q) {
    const SDL_Vertex* v = BatchQuad(q);
    const int x = static_cast<int>(v[0].position.x), y = static_cast<int>(v[0].position.y);
    const SDL_Rect at{x + origin.x, y + origin.y, static_cast<int>(v[2].position.x) - x,
                      static_cast<int>(v[2].position.y) - y};
    SDL_Rect seen{};
    if (!SDL_IntersectRect(&at, &view, &seen)) continue;
    const SDL_Color c = v[0].color;
    const std::uint32_t p = PremultipliedFill(c.r, c.g, c.b, c.a);
    for (int row = seen.y; row < seen.y + seen.h; ++row)
      BlendFillRow(reinterpret_cast<std::uint32_t*>(pixels + row * pixels_->pitch) + seen.x, seen.w, p);
  }
  directQuads_ += static_cast<int>(batchQuads_);
  return true;
}

void DrawList::DrawBatch(SDL_Renderer* renderer, SDL_Texture* texture) {
  if (batchQuads_ == 0) return;
  // On RGB888 SDL's fill leaves the fourth byte empty: there it is SDL's.
  if (texture == nullptr && pixels_ != nullptr && pixels_->format->format == SDL_PIXELFORMAT_ARGB8888 &&
      FillDirect(renderer)) {
    batchIndices_.clear();
    batchQuads_ = 0;
    ++batches_;
    return;
  }
  // Straight from the quads' own vertices: the indices name them.
  const int* indices = batchInRun_ ? runIndices_.data() : batchIndices_.data();
  SDL_RenderGeometry(renderer, texture, vertices_.data() + batchFirst_, static_cast<int>(batchEnd_ - batchFirst_),
                     indices, static_cast<int>(6 * batchQuads_));
  // The software renderer leaves the last vertex colour as the texture's modulation.
  if (texture != nullptr) {
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
  }
  batchIndices_.clear();
  batchQuads_ = 0;
  ++batches_;
}

void DrawList::SortKeys() {
  // Keys are unique (their low bits are the submission) and their layers and orders few: a
  // counting sort over those, which keeps submission order within each, gives what a full sort
  // gives, in one pass.
  groups_.clear();
  groupOf_.resize(keys_.size());
  std::size_t last = 0;
  for (std::size_t i = 0; i < keys_.size(); ++i) {
    const std::uint64_t group = keys_[i].order >> 32;
    if (last >= groups_.size() || groups_[last] != group) {
      last = static_cast<std::size_t>(std::find(groups_.begin(), groups_.end(), group) - groups_.begin());
      if (last == groups_.size()) {
        if (groups_.size() == kMostGroups) {
          std::sort(keys_.begin(), keys_.end(), [](const Key& a, const Key& b) { return a.order < b.order; });
          return;
        }
        groups_.push_back(group);
      }
    }
    groupOf_[i] = static_cast<std::uint8_t>(last);
  }
  if (groups_.size() <= 1) return;  // one layer and order: submission order it is
  // Each group's first place among the sorted keys: count the groups below it.
  groupStart_.assign(groups_.size(), 0);
  std::uint32_t counts[kMostGroups] = {};
  for (std::uint8_t g : groupOf_) ++counts[g];
  for (std::size_t g = 0; g < groups_.size(); ++g)
    for (std::size_t h = 0; h < groups_.size(); ++h)
      if (groups_[h] < groups_[g]) groupStart_[g] += counts[h];
  sorted_.resize(keys_.size());
  for (std::size_t i = 0; i < keys_.size(); ++i) sorted_[groupStart_[groupOf_[i]]++] = keys_[i];
  keys_.swap(sorted_);
}

void DrawList::Clear(SDL_Renderer* renderer) {
  if (pixels_ == nullptr) {
    SDL_RenderClear(renderer);
    return;
  }
  // SDL clears the whole target with stores that bypass the caches, so every copy after it waits
  // on memory for the frame's pixels; the same colour written plainly leaves them in the caches.
  SDL_RenderFlush(renderer);
  const Uint32 color = SDL_MapRGBA(pixels_->format, clear_.r, clear_.g, clear_.b, 255);
  auto* row = static_cast<std::uint8_t*>(pixels_->pixels);
  for (int y = 0; y < pixels_->h; ++y, row += pixels_->pitch) {
    auto* p = reinterpret_cast<std::uint32_t*>(row);
    std::fill(p, p + pixels_->w, color);
  }
}

void DrawList::Flush(SDL_Renderer* renderer, SDL_Surface* pixels) {
  batches_ = 0;
  directCopies_ = 0;
  directQuads_ = 0;
  scaled_.Begin(renderer, pixels);
  pixels_ = direct_ && scaled_.active() && TakesDirectCopies(pixels) ? pixels : nullptr;
  scaled_.DrawOnto(pixels_, &texels_);
  SortKeys();
  const bool occluded = occlusion_ && scaled_.active();
  if (occluded) Occlude();
  if (clearFirst_) {
    clearFirst_ = false;
    SDL_SetRenderDrawColor(renderer, clear_.r, clear_.g, clear_.b, 255);
    if (!occluded || !CoversFrame()) Clear(renderer);
  }
  SDL_Texture* current = nullptr;
  constexpr std::size_t kAhead = 8;  // copies are read in sorted order, far apart: ask for them early
  for (std::size_t i = 0; i < keys_.size(); ++i) {
    if (i + kAhead < keys_.size() && (keys_[i + kAhead].item & kCopy) != 0) {
      const char* ahead = reinterpret_cast<const char*>(&copies_[keys_[i + kAhead].item & ~kCopy]);
      __builtin_prefetch(ahead);
      __builtin_prefetch(ahead + sizeof(Copy) - 1);
    }
    const Key& k = keys_[i];
    if ((k.item & kCopy) != 0) {
      DrawBatch(renderer, current);
      DrawCopy(renderer, k.texture, copies_[k.item & ~kCopy]);
      continue;
    }
    if (k.texture != current) {
      DrawBatch(renderer, current);
      current = k.texture;
    }
    AddToBatch(k.item);
  }
  DrawBatch(renderer, current);
  texels_.Release();
  pixels_ = nullptr;
  scaled_.DrawOnto(nullptr, nullptr);
  Clear();
}

}  // namespace eng
