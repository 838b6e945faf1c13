#pragma once
#include <cstdint>

namespace eng {

// Blends ARGB8888 pixels with the very arithmetic of SDL's software renderer in its blended
// fills and scaled copies (SDL_BLENDMODE_BLEND), so a frame drawn here is the one SDL would
// draw, byte for byte, only sooner. A source pixel is first modulated by the copy's colour and
// alpha and premultiplied by its alpha, each step c * m / 255 in whole numbers; then every
// channel of the destination, alpha too, becomes p + (255 - pA) * d / 255.
struct BlendMod {
  std::uint8_t r = 255, g = 255, b = 255, a = 255;
  bool white() const { return (r & g & b & a) == 255; }
};

// The colour a blended fill adds, premultiplied as SDL does (r * a / 255 ...).
std::uint32_t PremultipliedFill(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a);

// dst[i] blended under the constant premultiplied `p`.
void BlendFillRow(std::uint32_t* dst, int n, std::uint32_t p);
// dst[i] blended under row[columns[i]] as modulated by `mod` and premultiplied.
void BlendGatherRow(std::uint32_t* dst, int n, const std::uint32_t* row, const int* columns, BlendMod mod);

// The same one pixel at a time, in plain arithmetic: the reference the fast rows are held to.
void BlendFillRowPlain(std::uint32_t* dst, int n, std::uint32_t p);
void BlendGatherRowPlain(std::uint32_t* dst, int n, const std::uint32_t* row, const int* columns, BlendMod mod);

// Which texel of `srcSize` SDL's nearest scaling takes for output pixel `i` of `dstSize`:
// sampled at the centre of each output pixel in 16.16 fixed point.
inline int NearestTexel(int i, int srcSize, int dstSize) {
  const std::uint32_t step =
      static_cast<std::uint32_t>((static_cast<std::uint64_t>(srcSize) << 16) / static_cast<std::uint64_t>(dstSize));
  return static_cast<int>((step / 2 + static_cast<std::uint32_t>(i) * step) >> 16);
}

}  // namespace eng
