#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/render/quad_math.h"

namespace {

std::uint32_t Bits(float v) { return std::bit_cast<std::uint32_t>(v); }

// Drawing rounds every corner through it: it must give std::round's bits, the sign of zero too.
TEST(RoundToWhole, GivesStdRoundToTheBit) {
  const float kInf = std::numeric_limits<float>::infinity();
  const float cases[] = {0.0f,        -0.0f,        0.3f,          -0.3f,         0.5f,          -0.5f,
                         0.49999997f, -0.49999997f, 1.5f,          -1.5f,         2.5f,          -2.5f,
                         639.5f,      -639.5f,      1279.4999f,    360.50003f,    8388607.5f,    -8388607.5f,
                         8388608.0f,  16777217.0f,  -16777216.0f,  3.0e9f,        -3.0e9f,       1e-45f,
                         -1e-45f,     kInf,         -kInf,         1e30f,         -1e30f,        4194303.5f};
  for (float v : cases) EXPECT_EQ(Bits(eng::RoundToWhole(v)), Bits(std::round(v))) << v;
  EXPECT_TRUE(std::isnan(eng::RoundToWhole(std::numeric_limits<float>::quiet_NaN())));
  // Every float step around the halves of a screen's worth of pixels, and a sweep beyond.
  for (int k = -4000; k <= 4000; ++k) {
    const float half = static_cast<float>(k) + 0.5f;
    for (float v = std::nextafter(half, -kInf), n = 0; n < 3; v = std::nextafter(v, kInf), ++n)
      ASSERT_EQ(Bits(eng::RoundToWhole(v)), Bits(std::round(v))) << v;
  }
  for (float v = -70000.0f; v < 70000.0f; v += 0.37f) ASSERT_EQ(Bits(eng::RoundToWhole(v)), Bits(std::round(v))) << v;
}

}  // namespace
