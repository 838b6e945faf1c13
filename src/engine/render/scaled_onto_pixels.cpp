/*
 * Draws the clipped part of an enlarged picture straight on a surface's 32-bit pixels. Each texel
 * row is widened once into the caller's `row`, which is then copied or blended onto the output
 * rows that texel row covers. Nothing is clipped here: `rect` must already lie inside both the
 * surface and the scaled copy.
 */
#include "engine/render/scaled_onto_pixels.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace eng {

void ScaledOntoPixels(SDL_Surface* surface, const Texels& texels, const SDL_Rect& src, int x, int y, int kx, int ky,
                      const SDL_Rect& rect, bool opaque, std::uint32_t* row) {
  const std::uint32_t keep = opaque && surface->format->format == SDL_PIXELFORMAT_RGB888 ? 0x00FFFFFFu : 0xFFFFFFFFu;
  // With rect.x - x = 7 and kx = 3 this gives texel 2 at phase 1, so that texel fills only its
  // last two pixels.
  const int firstTexel = (rect.x - x) / kx, firstPhase = (rect.x - x) % kx;
  auto* out = static_cast<std::uint8_t*>(surface->pixels) + rect.y * surface->pitch + rect.x * 4;
  for (int oy = rect.y; oy < rect.y + rect.h;) {
    const int ty = (oy - y) / ky;
    const int rows = std::min(rect.y + rect.h, y + (ty + 1) * ky) - oy;
    // The texel row scaled across once, for each of the output rows it covers.
    const auto* in = reinterpret_cast<const std::uint32_t*>(texels.pixels + (src.y + ty) * texels.pitch) + src.x +
                     firstTexel;
    int i = 0, phase = firstPhase;
    if (kx == 2) {
      // The strips' and tiles' own factor: four texels become eight pixels at a time.
      if (phase == 1 && i < rect.w) {
        // One odd pixel finishes a half-shown texel, so the pairs below start on a texel's edge.
        row[i++] = *in++ & keep;
        phase = 0;
      }
#if defined(__SSE2__)
      const __m128i mask = _mm_set1_epi32(static_cast<int>(keep));
      // Leftover pixels, fewer than eight, go to the plain loop, which goes on from the same `i`
      // and `in`.
      for (; i + 8 <= rect.w; i += 8, in += 4) {
        const __m128i t = _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(in)), mask);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(row + i), _mm_unpacklo_epi32(t, t));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(row + i + 4), _mm_unpackhi_epi32(t, t));
      }
#endif
    }
    for (; i < rect.w; ++i) {
      row[i] = *in & keep;
      if (++phase == kx) {
        phase = 0;
        ++in;
      }
    }
    for (int r = 0; r < rows; ++r, out += surface->pitch) {
      if (opaque) {
        std::memcpy(out, row, static_cast<std::size_t>(rect.w) * 4);
      } else {
        BlendRow1To1(reinterpret_cast<std::uint32_t*>(out), row, rect.w);
      }
    }
    oy += rows;
  }
}

}  // namespace eng
