/*
 * Blends rows of 32-bit pixels, alpha in the top byte, onto a destination row with integer
 * divisions by 255 that round down. A source pixel is multiplied by the tint and by its own alpha,
 * then added to the destination scaled by what that alpha leaves. Fills take one colour already
 * premultiplied; gathers pick texels by column index and premultiply them on the way. With SSE2
 * four pixels go at a time and the plain loops finish the row, so both paths must round alike.
 */
#include "engine/render/exact_blend.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace eng {

namespace {
constexpr unsigned Div255(unsigned x) { return x / 255u; }

// Tints first, then multiplies by the tinted alpha, rounding down each time, so no colour channel
// exceeds the result's alpha. With a modulation of 255s, 0x80FF0000 becomes 0x80800000.
std::uint32_t Premultiplied(std::uint32_t s, BlendMod m) {
  unsigned a = Div255((s >> 24) * m.a);
  unsigned r = Div255(Div255(((s >> 16) & 255u) * m.r) * a);
  unsigned g = Div255(Div255(((s >> 8) & 255u) * m.g) * a);
  unsigned b = Div255(Div255((s & 255u) * m.b) * a);
  return (a << 24) | (r << 16) | (g << 8) | b;
}

// Needs `p` premultiplied: each sum is then at most 255 and cannot carry into the next channel.
// White under 0x80800000 keeps 127 of 255 and gives 0xFFFF7F7F.
std::uint32_t Under(std::uint32_t d, std::uint32_t p) {
  const unsigned keep = 255u - (p >> 24);
  std::uint32_t out = 0;
  for (int shift = 0; shift < 32; shift += 8)
    out |= (((p >> shift) & 255u) + Div255(((d >> shift) & 255u) * keep)) << shift;
  return out;
}

#if defined(__SSE2__)
// x / 255 for every 16-bit lane, exact for x <= 65025 (255 * 255).
inline __m128i Div255x8(__m128i x) {
  return _mm_srli_epi16(_mm_mulhi_epu16(x, _mm_set1_epi16(static_cast<short>(0x8081))), 7);
}

// Four destination pixels under four premultiplied ones.
inline __m128i Under4(__m128i d, __m128i p) {
  const __m128i zero = _mm_setzero_si128();
  __m128i keep = _mm_sub_epi32(_mm_set1_epi32(255), _mm_srli_epi32(p, 24));
  // Copies the factor into both 16-bit halves, so that the unpacks below give it to all four
  // channels of each pixel.
  keep = _mm_or_si128(keep, _mm_slli_epi32(keep, 16));
  const __m128i keepLo = _mm_unpacklo_epi32(keep, keep), keepHi = _mm_unpackhi_epi32(keep, keep);
  const __m128i lo = Div255x8(_mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), keepLo));
  const __m128i hi = Div255x8(_mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), keepHi));
  // No carries: each channel is at most pA + (255 - pA).
  return _mm_add_epi8(_mm_packus_epi16(lo, hi), p);
}

// Two pixels widened to 16 bits, modulated and premultiplied. `mod` holds b, g, r, a per pixel.
inline __m128i Premultiply2(__m128i s16, __m128i mod, __m128i alphaLanes, __m128i alpha255) {
  const __m128i m = Div255x8(_mm_mullo_epi16(s16, mod));
  __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(m, 0xFF), 0xFF);
  // Multiplying by 255 and dividing by 255 leaves alpha unchanged, where its own value would
  // square it.
  a = _mm_or_si128(_mm_andnot_si128(alphaLanes, a), alpha255);  // the alpha lane keeps itself
  return Div255x8(_mm_mullo_epi16(m, a));
}

inline __m128i Premultiply4(__m128i s, __m128i mod) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i alphaLanes = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
  const __m128i alpha255 = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0);
  const __m128i lo = Premultiply2(_mm_unpacklo_epi8(s, zero), mod, alphaLanes, alpha255);
  const __m128i hi = Premultiply2(_mm_unpackhi_epi8(s, zero), mod, alphaLanes, alpha255);
  return _mm_packus_epi16(lo, hi);
}
#endif
}  // namespace

// Gives the form the fill rows expect, with no colour channel above `a`.
std::uint32_t PremultipliedFill(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
  return (static_cast<std::uint32_t>(a) << 24) | (Div255(r * a) << 16) | (Div255(g * a) << 8) | Div255(b * a);
}

void BlendFillRowPlain(std::uint32_t* dst, int n, std::uint32_t p) {
  for (int i = 0; i < n; ++i) dst[i] = Under(dst[i], p);
}

void BlendGatherRowPlain(std::uint32_t* dst, int n, const std::uint32_t* row, const int* columns, BlendMod mod) {
  for (int i = 0; i < n; ++i) dst[i] = Under(dst[i], Premultiplied(row[columns[i]], mod));
}

#if defined(__SSE2__)
void BlendFillRow(std::uint32_t* dst, int n, std::uint32_t p) {
  const __m128i p4 = _mm_set1_epi32(static_cast<int>(p));
  int i = 0;
  for (; i + 4 <= n; i += 4) {
    auto* at = reinterpret_cast<__m128i*>(dst + i);
    _mm_storeu_si128(at, Under4(_mm_loadu_si128(at), p4));
  }
  BlendFillRowPlain(dst + i, n - i, p);
}

void BlendGatherRow(std::uint32_t* dst, int n, const std::uint32_t* row, const int* columns, BlendMod mod) {
  const bool white = mod.white();
  const __m128i mod16 = _mm_set_epi16(mod.a, mod.r, mod.g, mod.b, mod.a, mod.r, mod.g, mod.b);
  int i = 0;
  for (; i + 4 <= n; i += 4) {
    // Arguments run from the highest lane down, so columns[i] lands on dst[i].
    const __m128i s = _mm_set_epi32(static_cast<int>(row[columns[i + 3]]), static_cast<int>(row[columns[i + 2]]),
                                    static_cast<int>(row[columns[i + 1]]), static_cast<int>(row[columns[i]]));
    const __m128i alpha = _mm_srli_epi32(s, 24);
    // Wholly clear texels leave the frame as it is, and under plain opaque ones it is theirs.
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, _mm_setzero_si128())) == 0xFFFF) continue;
    auto* at = reinterpret_cast<__m128i*>(dst + i);
    // A tint could change these texels or their alpha, so only untinted ones are stored as they
    // are.
    if (white && _mm_movemask_epi8(_mm_cmpeq_epi32(alpha, _mm_set1_epi32(255))) == 0xFFFF) {
      _mm_storeu_si128(at, s);
      continue;
    }
    _mm_storeu_si128(at, Under4(_mm_loadu_si128(at), Premultiply4(s, mod16)));
  }
  // Only `columns` advances with `dst`: its entries index `row` from the start. For n = 10 this
  // does the last two pixels.
  BlendGatherRowPlain(dst + i, n - i, row, columns + i, mod);
}
#else
void BlendFillRow(std::uint32_t* dst, int n, std::uint32_t p) { BlendFillRowPlain(dst, n, p); }
void BlendGatherRow(std::uint32_t* dst, int n, const std::uint32_t* row, const int* columns, BlendMod mod) {
  BlendGatherRowPlain(dst, n, row, columns, mod);
}
#endif

}  // namespace eng
