#include "engine/app/frame_pacer.h"

#include <thread>

namespace eng {

FramePacer::Clock::time_point FramePacer::Next(Clock::time_point now, int targetFrameRate) {
  if (targetFrameRate <= 0) {
    rate_ = 0;
    return now;
  }
  const auto period =
      std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / targetFrameRate));
  if (rate_ != targetFrameRate) deadline_ = now;
  rate_ = targetFrameRate;
  deadline_ += period;
  // Behind by a whole frame or more: those frames are not drawn twice as fast, they are gone.
  if (now - deadline_ >= period) deadline_ = now;
  return deadline_ > now ? deadline_ : now;
}

void FramePacer::Wait(int targetFrameRate) {
  const Clock::time_point now = Clock::now();
  const Clock::time_point next = Next(now, targetFrameRate);
  if (next > now) std::this_thread::sleep_until(next);
}

}  // namespace eng
