/*
 * Checks the random generator with fixed seeds, so each run repeats the same draws. Integer ranges
 * leave out their upper bound, while float ranges may touch both ends; the last test compares
 * whole sequences draw by draw.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/random.h"

namespace {

TEST(RandomTest, IntegerDrawsExcludeTheUpperBound) {
  eng::Random r(42);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) seen.insert(r.Range(0, 5));
  EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3, 4}));
  EXPECT_EQ(r.Range(3, 3), 3) << "an empty range gives its lower end";
  for (int i = 0; i < 200; ++i) {
    int v = r.Range(-3, -1);
    EXPECT_TRUE(v == -3 || v == -2) << v;
  }
}

TEST(RandomTest, FloatDrawsStayWithinBothEnds) {
  eng::Random r(7);
  float lo = 2.0f;
  float hi = -1.0f;
  for (int i = 0; i < 5000; ++i) {
    float v = r.Range(0.8f, 1.2f);
    ASSERT_GE(v, 0.8f);
    ASSERT_LE(v, 1.2f);
    lo = std::min(lo, v);
    hi = std::max(hi, v);
  }
  EXPECT_LT(lo, 0.81f);
  EXPECT_GT(hi, 1.19f);
  EXPECT_EQ(r.Range(1.5f, 1.5f), 1.5f);
}

TEST(RandomTest, TheSameSeedGivesTheSameRun) {
  eng::Random a(123);
  eng::Random b(123);
  eng::Random c(124);
  int differ = 0;
  for (int i = 0; i < 100; ++i) {
    std::uint32_t x = a.NextU32();
    EXPECT_EQ(x, b.NextU32());
    // Different sequences may agree on a draw by chance, so over 90 of the 100 must differ, not
    // all.
    differ += x != c.NextU32();
  }
  EXPECT_GT(differ, 90);
}

}  // namespace
