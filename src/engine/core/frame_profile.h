#pragma once
#include <array>
#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// Where a frame profile's lines go (a file of the user's); the core writes no files itself.
class ProfileSink {
 public:
  virtual ~ProfileSink() = default;
  // One frame's line, newline included. Called once per frame; must not allocate in a steady run.
  virtual void Write(std::string_view line) = 0;
};

// The time of each phase of a frame (and of the sections a subsystem times inside its phase),
// written as one JSON object per frame: {"frame": 12, "total": 850.2, "events": 10.1, ...}, every
// time in microseconds, sections in the order they were first timed. A section's name is stored
// the first time it is timed, so only the first frames allocate.
class FrameProfile {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr std::size_t kMaxSections = 48;

  explicit FrameProfile(ProfileSink& sink);

  void BeginFrame();
  // Adds time to a section of this frame.
  void Add(std::string_view section, Clock::duration time);
  void EndFrame(std::uint64_t frame);

 private:
  int Find(std::string_view section);

  ProfileSink& sink_;
  std::vector<std::string> names_;
  std::array<Clock::duration, kMaxSections> times_{};
  std::array<bool, kMaxSections> timed_{};
  Clock::time_point frameStart_;
  std::string line_;  // reused: its capacity is kept from frame to frame
};

// Times consecutive stretches: each Lap gives the time since the last one (or since the timer
// was made) to a section. Does nothing without a profile, so unprofiled frames pay a test each.
class LapTimer {
 public:
  explicit LapTimer(FrameProfile* profile) : profile_(profile) {
    if (profile_ != nullptr) last_ = FrameProfile::Clock::now();
  }
  // The stretch's time (zero without a profile).
  FrameProfile::Clock::duration Lap(std::string_view section) {
    if (profile_ == nullptr) return {};
    const auto now = FrameProfile::Clock::now();
    const auto time = now - last_;
    profile_->Add(section, time);
    last_ = now;
    return time;
  }

 private:
  FrameProfile* profile_;
  FrameProfile::Clock::time_point last_;
};

}  // namespace eng
