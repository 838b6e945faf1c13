#include "engine/render/direct_copy.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace eng {

namespace {
std::uint32_t Blend1To1(std::uint32_t d, std::uint32_t s) {
  const std::uint32_t a = s >> 24;
  if (a == 0) return d;
  if (a == 255) return s;
  std::uint32_t out = 0;
  for (int shift = 0; shift < 24; shift += 8) {
    const std::uint32_t sc = (s >> shift) & 255u, dc = (d >> shift) & 255u;
    out |= (((sc * a) >> 8) + ((dc * (255u - a)) >> 8)) << shift;
  }
  const std::uint32_t da = d >> 24;
  return out | ((((a * 255u) >> 8) + ((da * (255u - a)) >> 8)) << 24);
}

#if defined(__SSE2__)
// Two pixels widened to 16 bits: s * m / 256 + d * (255 - m) / 256, lane by lane, where m is the
// pixel's alpha in its colour lanes and 255 in its alpha lane.
inline __m128i Blend2(__m128i s16, __m128i d16, __m128i m, __m128i inverse) {
  return _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(s16, m), 8), _mm_srli_epi16(_mm_mullo_epi16(d16, inverse), 8));
}

inline __m128i Blend4(__m128i d, __m128i s) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i alpha = _mm_srli_epi32(s, 24);
  __m128i a16 = _mm_or_si128(alpha, _mm_slli_epi32(alpha, 16));  // a in both halves of each pixel
  const __m128i aLo = _mm_unpacklo_epi32(a16, a16), aHi = _mm_unpackhi_epi32(a16, a16);
  const __m128i alphaLane = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0);
  const __m128i full = _mm_set1_epi16(255);
  const __m128i lo = Blend2(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero), _mm_or_si128(aLo, alphaLane),
                            _mm_xor_si128(aLo, full));
  const __m128i hi = Blend2(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero), _mm_or_si128(aHi, alphaLane),
                            _mm_xor_si128(aHi, full));
  const __m128i blended = _mm_packus_epi16(lo, hi);
  const __m128i clear = _mm_cmpeq_epi32(alpha, zero), opaque = _mm_cmpeq_epi32(alpha, _mm_set1_epi32(255));
  const __m128i keep = _mm_or_si128(_mm_and_si128(clear, d), _mm_andnot_si128(clear, blended));
  return _mm_or_si128(_mm_and_si128(opaque, s), _mm_andnot_si128(opaque, keep));
}
#endif
}  // namespace

void BlendRow1To1Plain(std::uint32_t* dst, const std::uint32_t* src, int n) {
  for (int i = 0; i < n; ++i) dst[i] = Blend1To1(dst[i], src[i]);
}

#if defined(__SSE2__)
void BlendRow1To1(std::uint32_t* dst, const std::uint32_t* src, int n) {
  int i = 0;
  for (; i + 4 <= n; i += 4) {
    const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
    const __m128i alpha = _mm_srli_epi32(s, 24);
    // Wholly clear texels (much of a sprite) leave the frame as it is, and opaque ones replace it
    // without reading it: the frame is seldom in the caches, and waiting on it costs most.
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, _mm_setzero_si128())) == 0xFFFF) continue;
    auto* at = reinterpret_cast<__m128i*>(dst + i);
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, _mm_set1_epi32(255))) == 0xFFFF) {
      _mm_storeu_si128(at, s);
      continue;
    }
    _mm_storeu_si128(at, Blend4(_mm_loadu_si128(at), s));
  }
  BlendRow1To1Plain(dst + i, src + i, n - i);
}
#else
void BlendRow1To1(std::uint32_t* dst, const std::uint32_t* src, int n) { BlendRow1To1Plain(dst, src, n); }
#endif

bool TakesDirectCopies(const SDL_Surface* surface) {
  if (surface == nullptr || SDL_MUSTLOCK(surface) || surface->pixels == nullptr) return false;
  const Uint32 f = surface->format->format;
  return f == SDL_PIXELFORMAT_ARGB8888 || f == SDL_PIXELFORMAT_RGB888;
}

void CopyOntoPixels(SDL_Surface* surface, const SDL_Rect& view, const Texels& texels, const SDL_Rect& src, int x,
                    int y, bool opaque) {
  const SDL_Rect at{x, y, src.w, src.h};
  SDL_Rect seen{};
  if (!SDL_IntersectRect(&at, &view, &seen)) return;
  const int fromX = src.x + seen.x - x, fromY = src.y + seen.y - y;
  auto* out = static_cast<std::uint8_t*>(surface->pixels) + seen.y * surface->pitch + seen.x * 4;
  const std::uint8_t* in = texels.pixels + fromY * texels.pitch + fromX * 4;
  constexpr int kAhead = 4;  // rows asked for early: each is a few cache lines far from the last
  const int lineBytes = seen.w * 4;
  for (int row = 0; row < seen.h; ++row, out += surface->pitch, in += texels.pitch) {
    if (row + kAhead < seen.h) {
      const std::uint8_t* next = out + kAhead * surface->pitch;
      for (int b = 0; b < lineBytes; b += 64) __builtin_prefetch(next + b, 1);
      __builtin_prefetch(next + lineBytes - 1, 1);
    }
    if (opaque) {
      std::memcpy(out, in, static_cast<std::size_t>(seen.w) * 4);
    } else {
      BlendRow1To1(reinterpret_cast<std::uint32_t*>(out), reinterpret_cast<const std::uint32_t*>(in), seen.w);
    }
  }
}

}  // namespace eng
