/*
 * Keeps the steps of each frame phase and translates between phases and their names. The name
 * table is indexed by the enum's value, so its order must follow Phase.
 */
#include "engine/core/frame_phases.h"

#include <cassert>

namespace eng {

namespace {
constexpr std::array<std::string_view, static_cast<std::size_t>(Phase::Count)> kPhaseNames = {
    "events", "starts",      "physics",    "update",     "delayed",      "animation",       "lateUpdate",
    "effects", "draw.gather", "draw.world", "draw.ui",   "draw.present", "draw.visibility", "end"};
}  // namespace

std::string_view PhaseName(Phase phase) { return kPhaseNames[static_cast<std::size_t>(phase)]; }

Phase PhaseNamed(std::string_view name) {
  for (std::size_t i = 0; i < kPhaseNames.size(); ++i) {
    if (kPhaseNames[i] == name) return static_cast<Phase>(i);
  }
  return Phase::Count;
}

void FramePhases::Join(Phase phase, Step step) {
  // Appending to the list that Run is walking could reallocate it and invalidate the loop's
  // iterators.
  assert(phase != Phase::Count && phase != running_ && "a step joins another phase than the one running");
  steps_[Index(phase)].push_back(std::move(step));
}

void FramePhases::Run(Phase phase, Engine& engine) {
  // Saved so that a Run nested inside a step gives the outer phase back to Join's check.
  const Phase outer = running_;
  running_ = phase;
  for (const Step& step : steps_[Index(phase)]) step(engine);
  running_ = outer;
}

void FramePhases::Clear() {
  for (auto& steps : steps_) steps.clear();
}

}  // namespace eng
