#pragma once
#include <bit>
#include <cmath>
#include <cstdint>
#include <utility>

#include <SDL.h>

#include "engine/render/camera_view.h"
#include "engine/render/sdl_color.h"
#include "engine/render/sprite.h"

namespace eng {

// std::round, to the bit (halves away from zero, the sign of zero kept), without its libm call
// (this build has no rounding instruction for it) and without a branch on the fraction, which a
// crowd of particles would mispredict half the time.
inline float RoundToWhole(float v) {
  if (!(std::fabs(v) < 8388608.0f)) return v;  // 2^23 and beyond are whole already; NaN and inf stay
  const int whole = static_cast<int>(v);
  const float rest = v - static_cast<float>(whole);  // exact
  const int r = whole + static_cast<int>(rest >= 0.5f) - static_cast<int>(rest <= -0.5f);
  // The sign of v, for a zero too (a nonzero r has it already); through the bits, as
  // std::copysign goes through memory here.
  const std::uint32_t sign = std::bit_cast<std::uint32_t>(v) & 0x80000000u;
  return std::bit_cast<float>(std::bit_cast<std::uint32_t>(static_cast<float>(r)) | sign);
}

// Where a frame lands: its four corners in world units around `position`, from the frame's pivot,
// scaled (a negative x mirrors) and turned by `degrees` counter-clockwise.
struct PlacedFrame {
  Vec2 corner[4];  // top-left, top-right, bottom-right, bottom-left as drawn
};

inline PlacedFrame PlaceFrame(const AtlasFrame& f, float pixelsPerUnit, Vec2 position, Vec2 scale, float degrees) {
  float w = static_cast<float>(f.shownWidth()) / pixelsPerUnit, h = static_cast<float>(f.shownHeight()) / pixelsPerUnit;
  float left = -f.pivotX * w, right = (1.0f - f.pivotX) * w;
  float top = f.pivotY * h, bottom = -(1.0f - f.pivotY) * h;
  const Vec2 local[4] = {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
  float c = 1.0f, s = 0.0f;
  if (degrees != 0.0f) {
    c = std::cos(degrees * 3.14159265f / 180.0f);
    s = std::sin(degrees * 3.14159265f / 180.0f);
  }
  PlacedFrame out;
  for (int i = 0; i < 4; ++i) {
    Vec2 p{local[i].x * scale.x, local[i].y * scale.y};
    out.corner[i] = {position.x + p.x * c - p.y * s, position.y + p.x * s + p.y * c};
  }
  return out;
}

inline WorldRect BoundsOf(const PlacedFrame& q) {
  WorldRect r = WorldRect::Around(q.corner[0]);
  for (int i = 1; i < 4; ++i) r.Include(q.corner[i]);
  return r;
}

// Screen corners, snapped to whole pixels when the quad is upright so copies stay exact.
inline void ToScreen(const PlacedFrame& q, const CameraView& view, bool upright, SDL_FPoint (&out)[4]) {
  for (int i = 0; i < 4; ++i) {
    Vec2 p = view.ToScreen(q.corner[i]);
    out[i] = {p.x, p.y};
  }
  if (upright) {
    float dx = RoundToWhole(out[0].x) - out[0].x, dy = RoundToWhole(out[0].y) - out[0].y;
    float w = RoundToWhole(out[1].x - out[0].x), h = RoundToWhole(out[3].y - out[0].y);
    float x0 = out[0].x + dx, y0 = out[0].y + dy;
    out[0] = {x0, y0};
    out[1] = {x0 + w, y0};
    out[2] = {x0 + w, y0 + h};
    out[3] = {x0, y0 + h};
  }
}

// Texture coordinates of a pixel rectangle, for turned quads. Upright pictures go as copies of
// whole-texel rectangles instead: coordinates like 956/996 can come back a texel off.
inline void PixelUv(float x, float y, float w, float h, const TextureAtlas& atlas, SDL_FPoint (&uv)[4]) {
  float iw = 1.0f / atlas.width(), ih = 1.0f / atlas.height();
  float u0 = x * iw, v0 = y * ih, u1 = (x + w) * iw, v1 = (y + h) * ih;
  uv[0] = {u0, v0};
  uv[1] = {u1, v0};
  uv[2] = {u1, v1};
  uv[3] = {u0, v1};
}

inline void FrameUv(const AtlasFrame& f, const TextureAtlas& atlas, SDL_FPoint (&uv)[4]) {
  PixelUv(static_cast<float>(f.x), static_cast<float>(f.y), static_cast<float>(f.w), static_cast<float>(f.h), atlas, uv);
}

inline SDL_Rect FrameRect(const AtlasFrame& f) { return {f.x, f.y, f.w, f.h}; }

// Mirrored upright quads are turned to run left-to-right and top-to-bottom with their texture
// coordinates swapped instead: the software renderer copies those exactly, pixel for pixel.
inline void FaceForward(SDL_FPoint (&c)[4], SDL_FPoint (&uv)[4]) {
  if (c[1].x < c[0].x) {
    std::swap(c[0], c[1]);
    std::swap(c[3], c[2]);
    std::swap(uv[0], uv[1]);
    std::swap(uv[3], uv[2]);
  }
  if (c[3].y < c[0].y) {
    std::swap(c[0], c[3]);
    std::swap(c[1], c[2]);
    std::swap(uv[0], uv[3]);
    std::swap(uv[1], uv[2]);
  }
}

}  // namespace eng
