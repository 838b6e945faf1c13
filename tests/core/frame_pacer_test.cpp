#include <gtest/gtest.h>

#include <vector>

#include "engine/app/frame_pacer.h"

namespace eng {
namespace {

using Clock = FramePacer::Clock;
using std::chrono::microseconds;

// Runs frames of the given lengths through the pacer on a made-up clock (a sleep ends exactly at
// the time asked for, plus `wakeLate`) and gives the time each frame started at.
std::vector<Clock::time_point> StartsOf(const std::vector<microseconds>& work, microseconds wakeLate = {}) {
  FramePacer pacer;
  Clock::time_point now{std::chrono::seconds(100)};
  std::vector<Clock::time_point> starts;
  for (microseconds w : work) {
    starts.push_back(now);
    now += w;
    Clock::time_point next = pacer.Next(now, 60);
    if (next > now) now = next + wakeLate;
  }
  return starts;
}

double FramesIn(const std::vector<Clock::time_point>& starts) {
  std::chrono::duration<double> span = starts.back() - starts.front();
  return (starts.size() - 1) / span.count();
}

TEST(FramePacer, FramesThatFitOnAverageKeepTheRateExactly) {
  struct Case {
    const char* what;
    microseconds work;
    microseconds lateEvery7th;
    microseconds wakeLate;
  };
  // A played level under load: most frames short, some past the period, sleeps waking late.
  const Case cases[] = {
      {"short frames", microseconds(3000), microseconds(3000), microseconds(0)},
      {"every 7th frame a little late", microseconds(4000), microseconds(17500), microseconds(0)},
      {"every 7th frame nearly two periods", microseconds(4000), microseconds(32000), microseconds(0)},
      {"sleeps waking 2 ms late", microseconds(9000), microseconds(15500), microseconds(2000)},
  };
  for (const Case& c : cases) {
    std::vector<microseconds> work;
    for (int i = 0; i < 601; ++i) work.push_back(i % 7 == 6 ? c.lateEvery7th : c.work);
    EXPECT_NEAR(FramesIn(StartsOf(work, c.wakeLate)), 60.0, 0.1) << c.what;
  }
}

TEST(FramePacer, AFrameLongerThanAPeriodDoesNotMakeTheNextOnesHurry) {
  std::vector<microseconds> work(40, microseconds(2000));
  work[10] = microseconds(120000);
  std::vector<Clock::time_point> starts = StartsOf(work);
  // The long frame's successor starts at once; from it on, frames are a period apart again.
  for (std::size_t i = 12; i < starts.size(); ++i) {
    auto gap = std::chrono::duration_cast<microseconds>(starts[i] - starts[i - 1]);
    EXPECT_NEAR(gap.count(), 16667, 1) << "frame " << i;
  }
}

TEST(FramePacer, NoRateNoWait) {
  FramePacer pacer;
  Clock::time_point now{std::chrono::seconds(5)};
  EXPECT_EQ(pacer.Next(now, 0), now);
  EXPECT_EQ(pacer.Next(now, -1), now);
  // A rate asked for again starts a fresh schedule, not one from before the pause.
  EXPECT_EQ(pacer.Next(now, 60) - now, std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / 60)));
}

}  // namespace
}  // namespace eng
