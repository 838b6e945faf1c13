#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct SDL_Surface;

namespace artgen {

inline constexpr float kPi = 3.14159265358979f;

struct Rgb {
  std::uint8_t r = 0, g = 0, b = 0, a = 255;
};

Rgb Hex(std::uint32_t rgb, std::uint8_t a = 255);
Rgb Mix(Rgb a, Rgb b, float t);
Rgb Scale(Rgb c, float f);  // brightness, alpha kept
Rgb WithAlpha(Rgb c, std::uint8_t a);

struct Pt {
  float x = 0, y = 0;
};

// A coverage mask: shapes are drawn into it, then painted onto a canvas in one style.
class Mask {
 public:
  // What lies past the left or right edge: nothing (the shape ends there), the edge column again
  // (a tile whose row goes on), or the other edge (a strip that repeats). A bevel or outline sees
  // it, so pieces that join show no light or dark line at the join.
  enum class Beyond { Empty, Same, Wrap };

  Mask(int w, int h) : w_(w), h_(h), bits_(static_cast<std::size_t>(w * h), 0) {}
  int w() const { return w_; }
  int h() const { return h_; }
  bool at(int x, int y) const {
    if (y < 0 || y >= h_) return false;
    if (x < 0) {
      if (left_ == Beyond::Empty) return false;
      x = left_ == Beyond::Wrap ? (x % w_ + w_) % w_ : 0;
    } else if (x >= w_) {
      if (right_ == Beyond::Empty) return false;
      x = right_ == Beyond::Wrap ? x % w_ : w_ - 1;
    }
    return bits_[y * w_ + x] != 0;
  }
  Mask& SetBeyondX(Beyond left, Beyond right) {
    left_ = left;
    right_ = right;
    return *this;
  }
  void Set(int x, int y, bool on = true) {
    if (x >= 0 && y >= 0 && x < w_ && y < h_) bits_[y * w_ + x] = on ? 1 : 0;
  }
  void Clear() { std::fill(bits_.begin(), bits_.end(), 0); }
  bool Empty() const;

  // Coordinates are in pixels, y down; a pixel is covered when its centre is inside.
  Mask& Rect(float x, float y, float w, float h);
  Mask& RoundRect(float x, float y, float w, float h, float r);
  Mask& Circle(float cx, float cy, float r);
  Mask& Ellipse(float cx, float cy, float rx, float ry);
  Mask& Capsule(Pt a, Pt b, float r);
  Mask& Polygon(const std::vector<Pt>& pts);
  // A five-pointed star, one point up; inner corners at `innerRatio` of `r`, x narrowed by `squash`.
  Mask& Star(float cx, float cy, float r, float innerRatio, float squash = 1.0f);
  // A rectangle of `len` x `thick` starting at `origin`, turned by `deg` about it (y down).
  Mask& Bar(Pt origin, float deg, float from, float to, float halfThick, float yOffset = 0);
  Mask& Subtract(const Mask& other);
  Mask& Union(const Mask& other);
  Mask& Intersect(const Mask& other);
  Mask& Dilate(int n);

 private:
  int w_, h_;
  std::vector<std::uint8_t> bits_;
  Beyond left_ = Beyond::Empty, right_ = Beyond::Empty;
};

// Flat fill with a bevel (light edge up-left, shade edge down-right) and a 1-pixel outline.
struct Style {
  Rgb fill, light, shade, outline;
  bool bevel = true;
  bool outlined = true;
};
Style StyleOf(Rgb base);
Style FlatStyle(Rgb base, Rgb outline);

class Canvas {
 public:
  Canvas(int w, int h);
  ~Canvas();
  Canvas(Canvas&& other) noexcept;
  Canvas& operator=(Canvas&& other) noexcept;
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  int w() const { return w_; }
  int h() const { return h_; }
  SDL_Surface* surface() const { return surface_; }

  Rgb Get(int x, int y) const;
  void Put(int x, int y, Rgb c);
  void Blend(int x, int y, Rgb c);

  void Paint(const Mask& m, const Style& s);
  void Fill(const Mask& m, Rgb c);
  // Soft halo outside the mask, fading over `radius` pixels.
  void Glow(const Mask& m, Rgb c, int radius);
  void VGradient(int x, int y, int w, int h, Rgb top, Rgb bottom);
  void FillAll(Rgb c);
  void Blit(const Canvas& src, int dx, int dy, bool mirror = false);
  // Everything opaque recoloured toward `c` by `t` (electrocution, a red hurt).
  void Tint(Rgb c, float t);
  // A hit flash: the figure's colours lit toward `c` by `t`, its dark lines (outline, details)
  // kept, so it flashes and stays a solid figure even over a pale sky.
  void Flash(Rgb c, float t);
  // A copy turned by `deg` (clockwise on screen) about (px, py), placed so that point lands on
  // (qx, qy) of a new canvas of ow x oh.
  Canvas Rotated(float deg, float px, float py, int ow, int oh, float qx, float qy) const;
  // A copy `k` times as large, each pixel a k x k block: a whole-pixel scale keeps the pixel look.
  Canvas Upscaled(int k) const;
  // Mask of the opaque pixels (alpha >= threshold).
  Mask Silhouette(std::uint8_t threshold = 128) const;

  bool SavePng(const std::string& path) const;

 private:
  int w_, h_;
  SDL_Surface* surface_;
};

// Reproducible noise for textures: the same (x, y, seed) always gives the same value in [0, 1).
float Hash01(int x, int y, int seed);
// Smooth value noise that repeats every `period` pixels in x.
float PeriodicNoise(float x, float y, int period, int seed);

}  // namespace artgen
