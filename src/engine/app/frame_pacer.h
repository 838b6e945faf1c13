#pragma once
#include <chrono>

namespace eng {

// Holds the frame rate the game asked for, when vertical sync does not. Each frame has an absolute
// deadline one period after the last, so sleeps that wake a little late do not add up to a slower
// rate. A frame that ends past its deadline but within a period keeps the schedule (the next one
// starts at once and the lost time is made up); one more than a period behind moves the
// deadline to now, so the frames after a long one do not hurry to catch up.
class FramePacer {
 public:
  using Clock = std::chrono::steady_clock;

  // When the next frame may start, for a frame that ended at `now`; `now` itself when there is
  // no rate to hold (0 or less) or when the frame ran too late to keep the schedule.
  Clock::time_point Next(Clock::time_point now, int targetFrameRate);
  // Sleeps until Next(now).
  void Wait(int targetFrameRate);

 private:
  Clock::time_point deadline_{};
  int rate_ = 0;
};

}  // namespace eng
