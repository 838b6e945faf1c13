/*
 * Draws pictures in software: shapes are collected in a Mask, one byte per pixel, and a Canvas
 * then colours the covered pixels of its SDL surface. Painting, filling, glows, gradients and
 * blits go through Blend, which reads with Get and writes with Put. Those two do the clipping, so
 * drawing may hang over any edge. Colours carry straight alpha, not multiplied into the channels.
 * The noise functions at the end depend on their arguments alone, so art built from them comes out
 * the same on each run.
 */
#include "canvas.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace artgen {

namespace {
// Clamps before the cast, since converting an out-of-range float to a byte is undefined. The added
// half rounds to nearest: 254.6 gives 255, and 255 itself stays 255.
std::uint8_t Clamp8(float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 255.0f) + 0.5f); }

// Projects p onto the line through a and b and holds the foot between the ends. For a (0,0), b
// (10,0), p (13,4), t is 1.3, held to 1, and the distance is 5. Equal ends give t = 0, so a
// Capsule of no length is a circle.
float SegmentDistance(Pt p, Pt a, Pt b) {
  float vx = b.x - a.x, vy = b.y - a.y;
  float len2 = vx * vx + vy * vy;
  float t = len2 > 0 ? std::clamp(((p.x - a.x) * vx + (p.y - a.y) * vy) / len2, 0.0f, 1.0f) : 0.0f;
  float dx = p.x - (a.x + vx * t), dy = p.y - (a.y + vy * t);
  return std::sqrt(dx * dx + dy * dy);
}
}  // namespace

Rgb Hex(std::uint32_t rgb, std::uint8_t a) {
  return {static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8), static_cast<std::uint8_t>(rgb), a};
}

// Alpha is mixed along with the colour; callers that must keep it, such as Tint and Flash, put it
// back afterwards.
Rgb Mix(Rgb a, Rgb b, float t) {
  return {Clamp8(a.r + (b.r - a.r) * t), Clamp8(a.g + (b.g - a.g) * t), Clamp8(a.b + (b.b - a.b) * t),
          Clamp8(a.a + (b.a - a.a) * t)};
}

Rgb Scale(Rgb c, float f) { return {Clamp8(c.r * f), Clamp8(c.g * f), Clamp8(c.b * f), c.a}; }

Rgb WithAlpha(Rgb c, std::uint8_t a) { return {c.r, c.g, c.b, a}; }

bool Mask::Empty() const {
  return std::none_of(bits_.begin(), bits_.end(), [](std::uint8_t b) { return b != 0; });
}

Mask& Mask::Rect(float x, float y, float w, float h) {
  for (int py = 0; py < h_; ++py)
    for (int px = 0; px < w_; ++px) {
      float cx = px + 0.5f, cy = py + 0.5f;
      // The near edges count and the far ones do not, so two rectangles that share an edge never
      // cover the same pixel.
      if (cx >= x && cx < x + w && cy >= y && cy < y + h) Set(px, py);
    }
  return *this;
}

Mask& Mask::RoundRect(float x, float y, float w, float h, float r) {
  for (int py = 0; py < h_; ++py)
    for (int px = 0; px < w_; ++px) {
      float cx = px + 0.5f, cy = py + 0.5f;
      if (cx < x || cx >= x + w || cy < y || cy >= y + h) continue;
      // The nearest point of the rectangle shrunk by r on each side; only in the corners can it be
      // farther than r away. Needs w and h of at least 2r, because std::clamp requires its low
      // bound not to exceed the high one.
      float qx = std::clamp(cx, x + r, x + w - r), qy = std::clamp(cy, y + r, y + h - r);
      if ((cx - qx) * (cx - qx) + (cy - qy) * (cy - qy) <= r * r) Set(px, py);
    }
  return *this;
}

Mask& Mask::Circle(float cx, float cy, float r) { return Ellipse(cx, cy, r, r); }

Mask& Mask::Ellipse(float cx, float cy, float rx, float ry) {
  // Also keeps the divisions below from meeting a zero radius, so a shape that shrinks to nothing
  // just vanishes.
  if (rx <= 0 || ry <= 0) return *this;
  int y0 = std::max(0, static_cast<int>(cy - ry - 1)), y1 = std::min(h_ - 1, static_cast<int>(cy + ry + 1));
  int x0 = std::max(0, static_cast<int>(cx - rx - 1)), x1 = std::min(w_ - 1, static_cast<int>(cx + rx + 1));
  for (int py = y0; py <= y1; ++py)
    for (int px = x0; px <= x1; ++px) {
      float dx = (px + 0.5f - cx) / rx, dy = (py + 0.5f - cy) / ry;
      if (dx * dx + dy * dy <= 1.0f) Set(px, py);
    }
  return *this;
}

Mask& Mask::Capsule(Pt a, Pt b, float r) {
  int y0 = std::max(0, static_cast<int>(std::min(a.y, b.y) - r - 1));
  int y1 = std::min(h_ - 1, static_cast<int>(std::max(a.y, b.y) + r + 1));
  int x0 = std::max(0, static_cast<int>(std::min(a.x, b.x) - r - 1));
  int x1 = std::min(w_ - 1, static_cast<int>(std::max(a.x, b.x) + r + 1));
  for (int py = y0; py <= y1; ++py)
    for (int px = x0; px <= x1; ++px)
      if (SegmentDistance({px + 0.5f, py + 0.5f}, a, b) <= r) Set(px, py);
  return *this;
}

// Even-odd scanline fill: each row's centre line is cut with all edges, and the spans between
// pairs of cuts are covered. Where the outline overlaps itself twice, a hole stays.
Mask& Mask::Polygon(const std::vector<Pt>& pts) {
  if (pts.size() < 3) return *this;
  std::vector<float> xs;
  for (int py = 0; py < h_; ++py) {
    float cy = py + 0.5f;
    xs.clear();
    for (std::size_t i = 0; i < pts.size(); ++i) {
      Pt a = pts[i], b = pts[(i + 1) % pts.size()];
      // An edge owns its smaller y and not its larger one, so a corner lying on the centre line is
      // not counted twice along a side. Level edges never match, which also rules out a division
      // by zero.
      if ((a.y <= cy && b.y > cy) || (b.y <= cy && a.y > cy)) xs.push_back(a.x + (cy - a.y) / (b.y - a.y) * (b.x - a.x));
    }
    std::sort(xs.begin(), xs.end());
    // Cuts at 2.2 and 5.5 cover pixels 2 to 4: centre 2.5 is past the first cut, centre 5.5 is no
    // longer before the second.
    for (std::size_t i = 0; i + 1 < xs.size(); i += 2)
      for (int px = std::max(0, static_cast<int>(std::floor(xs[i]))); px < w_ && px + 0.5f < xs[i + 1]; ++px)
        if (px + 0.5f >= xs[i]) Set(px, py);
  }
  return *this;
}

Mask& Mask::Star(float cx, float cy, float r, float innerRatio, float squash) {
  std::vector<Pt> pts;
  for (int i = 0; i < 10; ++i) {
    // Steps of 36 degrees from straight up, which is negative as y points down; even corners are
    // tips, odd ones the notches.
    float ang = -kPi / 2 + i * kPi / 5;
    float rr = i % 2 == 0 ? r : r * innerRatio;
    pts.push_back({cx + std::cos(ang) * rr * squash, cy + std::sin(ang) * rr});
  }
  return Polygon(pts);
}

Mask& Mask::Bar(Pt o, float deg, float from, float to, float halfThick, float yOffset) {
  float c = std::cos(deg * kPi / 180), s = std::sin(deg * kPi / 180);
  // u runs along the bar and v across it, so yOffset shifts the bar sideways in its own turned
  // frame. At 90 degrees u points down the screen.
  auto at = [&](float u, float v) { return Pt{o.x + u * c - v * s, o.y + u * s + v * c}; };
  return Polygon({at(from, yOffset - halfThick), at(to, yOffset - halfThick), at(to, yOffset + halfThick),
                  at(from, yOffset + halfThick)});
}

Mask& Mask::Subtract(const Mask& o) {
  for (int y = 0; y < h_; ++y)
    for (int x = 0; x < w_; ++x)
      if (o.at(x, y)) Set(x, y, false);
  return *this;
}

Mask& Mask::Union(const Mask& o) {
  for (int y = 0; y < h_; ++y)
    for (int x = 0; x < w_; ++x)
      if (o.at(x, y)) Set(x, y);
  return *this;
}

Mask& Mask::Intersect(const Mask& o) {
  for (int y = 0; y < h_; ++y)
    for (int x = 0; x < w_; ++x)
      if (!o.at(x, y)) Set(x, y, false);
  return *this;
}

Mask& Mask::Dilate(int n) {
  for (int i = 0; i < n; ++i) {
    // Each pass reads a copy; otherwise a pixel set a moment ago would spread again in the same
    // pass. The copy keeps the rule for what lies beyond the sides.
    Mask src = *this;
    for (int y = 0; y < h_; ++y)
      for (int x = 0; x < w_; ++x)
        if (!src.at(x, y) && (src.at(x - 1, y) || src.at(x + 1, y) || src.at(x, y - 1) || src.at(x, y + 1))) Set(x, y);
  }
  return *this;
}

// Expects an opaque base: Mix pulls alpha toward 255 too, so a base of alpha 100 would get a light
// edge of alpha 154.
Style StyleOf(Rgb base) {
  Style s;
  s.fill = base;
  s.light = Mix(base, Hex(0xFFF4D8), 0.35f);
  s.shade = Mix(Scale(base, 0.72f), Hex(0x20183A), 0.12f);
  s.outline = Mix(Scale(base, 0.30f), Hex(0x140C24), 0.45f);
  return s;
}

// Only the bevel is switched off; the outline is still drawn.
Style FlatStyle(Rgb base, Rgb outline) {
  Style s{base, base, base, outline};
  s.bevel = false;
  return s;
}

// Get and Put rely on this format: one 32-bit word per pixel, alpha in the top byte. Filling with
// 0 starts the canvas fully transparent.
Canvas::Canvas(int w, int h)
    : w_(w), h_(h), surface_(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888)) {
  SDL_FillRect(surface_, nullptr, 0);
}

Canvas::~Canvas() {
  if (surface_ != nullptr) SDL_FreeSurface(surface_);
}

// The source gives up its surface, so it is freed once. It keeps its sizes, though, and may
// afterwards only be destroyed or assigned to.
Canvas::Canvas(Canvas&& o) noexcept : w_(o.w_), h_(o.h_), surface_(std::exchange(o.surface_, nullptr)) {}

Canvas& Canvas::operator=(Canvas&& o) noexcept {
  // Without this test a self-move would free the surface it goes on to keep.
  if (this != &o) {
    if (surface_ != nullptr) SDL_FreeSurface(surface_);
    w_ = o.w_;
    h_ = o.h_;
    surface_ = std::exchange(o.surface_, nullptr);
  }
  return *this;
}

Rgb Canvas::Get(int x, int y) const {
  if (x < 0 || y < 0 || x >= w_ || y >= h_) return {0, 0, 0, 0};
  // The pitch is in bytes and may exceed the row's pixels, hence a quarter of it, not the width,
  // steps from row to row.
  auto p = static_cast<const std::uint32_t*>(surface_->pixels)[y * (surface_->pitch / 4) + x];
  return {static_cast<std::uint8_t>(p >> 16), static_cast<std::uint8_t>(p >> 8), static_cast<std::uint8_t>(p),
          static_cast<std::uint8_t>(p >> 24)};
}

void Canvas::Put(int x, int y, Rgb c) {
  if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
  static_cast<std::uint32_t*>(surface_->pixels)[y * (surface_->pitch / 4) + x] =
      (std::uint32_t{c.a} << 24) | (std::uint32_t{c.r} << 16) | (std::uint32_t{c.g} << 8) | c.b;
}

void Canvas::Blend(int x, int y, Rgb c) {
  if (c.a == 255) return Put(x, y, c);
  if (c.a == 0) return;
  Rgb d = Get(x, y);
  float sa = c.a / 255.0f, da = d.a / 255.0f;
  // Source-over: 200 at alpha 128 over an opaque 100 gives 150, opaque. Over a clear pixel the
  // division by oa brings back the plain 200 at alpha 128.
  float oa = sa + da * (1 - sa);
  if (oa <= 0) return;
  auto ch = [&](std::uint8_t s, std::uint8_t t) { return Clamp8((s * sa + t * da * (1 - sa)) / oa); };
  Put(x, y, {ch(c.r, d.r), ch(c.g, d.g), ch(c.b, d.b), Clamp8(oa * 255)});
}

void Canvas::Paint(const Mask& m, const Style& s) {
  for (int y = 0; y < h_; ++y)
    for (int x = 0; x < w_; ++x) {
      if (m.at(x, y)) {
        Rgb c = s.fill;
        if (s.bevel) {
          // Shade is tested first, so it wins over light on thin parts. The look two rows down
          // makes the shade two pixels thick along a flat bottom.
          if (!m.at(x + 1, y + 1) || !m.at(x, y + 2))
            c = s.shade;
          else if (!m.at(x - 1, y - 1))
            c = s.light;
        }
        Blend(x, y, c);
      } else if (s.outlined && (m.at(x - 1, y) || m.at(x + 1, y) || m.at(x, y - 1) || m.at(x, y + 1))) {
        Blend(x, y, s.outline);
      }
    }
}

void Canvas::Fill(const Mask& m, Rgb c) {
  for (int y = 0; y < h_; ++y)
    for (int x = 0; x < w_; ++x)
      if (m.at(x, y)) Blend(x, y, c);
}

// Colours only the pixels each growth step adds, so translucent bands never stack. Alpha falls
// with the square: 150 over a radius of 4 gives 150, 84, 38 and 9. The mask's own pixels stay
// untouched.
void Canvas::Glow(const Mask& m, Rgb c, int radius) {
  Mask ring = m;
  Mask prev = m;
  for (int i = 1; i <= radius; ++i) {
    ring.Dilate(1);
    Mask band = ring;
    band.Subtract(prev);
    float t = 1.0f - static_cast<float>(i - 1) / radius;
    Fill(band, WithAlpha(c, Clamp8(c.a * t * t)));
    prev = ring;
  }
}

void Canvas::VGradient(int x, int y, int w, int h, Rgb top, Rgb bottom) {
  for (int py = 0; py < h; ++py) {
    // Dividing by h - 1 makes the first and last rows exactly the two given colours; a single row
    // takes the top one.
    Rgb c = Mix(top, bottom, h > 1 ? static_cast<float>(py) / (h - 1) : 0.0f);
    for (int px = 0; px < w; ++px) Blend(x + px, y + py, c);
  }
}

void Canvas::FillAll(Rgb c) {
  for (int y = 0; y < h_; ++y)
    for (int x = 0; x < w_; ++x) Put(x, y, c);
}

void Canvas::Blit(const Canvas& src, int dx, int dy, bool mirror) {
  for (int y = 0; y < src.h_; ++y)
    for (int x = 0; x < src.w_; ++x) Blend(dx + (mirror ? src.w_ - 1 - x : x), dy + y, src.Get(x, y));
}

void Canvas::Flash(Rgb c, float t) {
  for (int y = 0; y < h_; ++y)
    for (int x = 0; x < w_; ++x) {
      Rgb p = Get(x, y);
      // The weights add up to 1000, so pixels of brightness below 34 out of 255 are left alone.
      if (p.a == 0 || 299 * p.r + 587 * p.g + 114 * p.b < 34 * 1000) continue;
      Rgb m = Mix(p, c, t);
      m.a = p.a;
      Put(x, y, m);
    }
}

void Canvas::Tint(Rgb c, float t) {
  for (int y = 0; y < h_; ++y)
    for (int x = 0; x < w_; ++x) {
      Rgb p = Get(x, y);
      if (p.a == 0) continue;
      Rgb m = Mix(p, c, t);
      m.a = p.a;
      Put(x, y, m);
    }
}

Canvas Canvas::Rotated(float deg, float px, float py, int ow, int oh, float qx, float qy) const {
  Canvas out(ow, oh);
  float c = std::cos(deg * kPi / 180), s = std::sin(deg * kPi / 180);
  for (int y = 0; y < oh; ++y)
    for (int x = 0; x < ow; ++x) {
      // Inverse mapping, nearest neighbour, keeps the pixel look.
      float dx = x + 0.5f - qx, dy = y + 0.5f - qy;
      // Turns the offset back by deg to find the source pixel, so the result has no holes. At 90
      // degrees a pixel 3 below the pivot reads the one 3 to its right.
      float sx = px + dx * c + dy * s, sy = py - dx * s + dy * c;
      out.Put(x, y, Get(static_cast<int>(std::floor(sx)), static_cast<int>(std::floor(sy))));
    }
  return out;
}

Canvas Canvas::Upscaled(int k) const {
  Canvas out(w_ * k, h_ * k);
  for (int y = 0; y < out.h_; ++y)
    for (int x = 0; x < out.w_; ++x) out.Put(x, y, Get(x / k, y / k));
  return out;
}

Mask Canvas::Silhouette(std::uint8_t threshold) const {
  Mask m(w_, h_);
  for (int y = 0; y < h_; ++y)
    for (int x = 0; x < w_; ++x)
      if (Get(x, y).a >= threshold) m.Set(x, y);
  return m;
}

bool Canvas::SavePng(const std::string& path) const { return IMG_SavePNG(surface_, path.c_str()) == 0; }

float Hash01(int x, int y, int seed) {
  // Unsigned arithmetic wraps by definition, so negative coordinates are fine too. Changing a
  // constant changes all art drawn with this noise.
  std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u +
                    static_cast<std::uint32_t>(seed) * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  h ^= h >> 16;
  // 24 bits fit a float exactly, so the result cannot round up to 1.
  return (h & 0xFFFFFF) / 16777216.0f;
}

float PeriodicNoise(float x, float y, int period, int seed) {
  // The second remainder handles negative columns: with period 8, -1 becomes 7. Only x repeats,
  // counted in whole steps of the argument; period must be above 0.
  auto wrap = [period](int v) { return ((v % period) + period) % period; };
  int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
  float fx = x - x0, fy = y - y0;
  // Flattens the slope at the grid points so that no creases show between cells.
  fx = fx * fx * (3 - 2 * fx);
  fy = fy * fy * (3 - 2 * fy);
  float a = Hash01(wrap(x0), y0, seed), b = Hash01(wrap(x0 + 1), y0, seed);
  float c = Hash01(wrap(x0), y0 + 1, seed), d = Hash01(wrap(x0 + 1), y0 + 1, seed);
  return (a + (b - a) * fx) + ((c + (d - c) * fx) - (a + (b - a) * fx)) * fy;
}

}  // namespace artgen
