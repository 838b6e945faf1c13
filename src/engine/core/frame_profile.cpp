/*
 * Sums the time of named sections over a frame and writes one JSON line per frame to the sink, in
 * microseconds. BeginFrame clears the sums, Add accumulates, and EndFrame writes the sections
 * timed in that frame. Names keep their index between frames, so sections appear in the order they
 * were first added.
 */
#include "engine/core/frame_profile.h"

#include <cassert>
#include <cstdio>

namespace eng {

namespace {
double Micros(FrameProfile::Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }

void Append(std::string& line, std::string_view key, double micros) {
  char number[32];
  const int n = std::snprintf(number, sizeof number, "%.1f", micros);
  // The leading comma is right for every key because EndFrame writes "frame" first, as in
  // {"frame": 7, "total": 950.0}.
  line += ", \"";
  line += key;
  line += "\": ";
  line.append(number, static_cast<std::size_t>(n));
}
}  // namespace

FrameProfile::FrameProfile(ProfileSink& sink) : sink_(sink) {
  names_.reserve(kMaxSections);
  line_.reserve(1024);
}

void FrameProfile::BeginFrame() {
  times_.fill(Clock::duration::zero());
  timed_.fill(false);
  frameStart_ = Clock::now();
}

int FrameProfile::Find(std::string_view section) {
  for (std::size_t i = 0; i < names_.size(); ++i) {
    if (names_[i] == section) return static_cast<int>(i);
  }
  // Sections are named in code, a fixed handful; more would be a fault of ours.
  assert(names_.size() < kMaxSections && "too many profile sections");
  // With asserts compiled out, -1 makes Add drop the time of a section too many.
  if (names_.size() >= kMaxSections) return -1;
  names_.emplace_back(section);
  return static_cast<int>(names_.size() - 1);
}

void FrameProfile::Add(std::string_view section, Clock::duration time) {
  const int i = Find(section);
  if (i < 0) return;
  // A section added twice in a frame, say 200 and 300 microseconds, is shown once as 500.0.
  times_[static_cast<std::size_t>(i)] += time;
  timed_[static_cast<std::size_t>(i)] = true;
}

void FrameProfile::EndFrame(std::uint64_t frame) {
  const auto total = Clock::now() - frameStart_;
  line_.clear();
  line_ += "{\"frame\": ";
  line_ += std::to_string(frame);  // short: fits the small-string buffer, no heap
  Append(line_, "total", Micros(total));
  for (std::size_t i = 0; i < names_.size(); ++i) {
    if (timed_[i]) Append(line_, names_[i], Micros(times_[i]));
  }
  line_ += "}\n";
  sink_.Write(line_);
}

}  // namespace eng
