#pragma once
#include <array>
#include <cstddef>
#include <functional>
#include <string_view>
#include <vector>

namespace eng {

class Engine;

// The frame's phases, in the order Engine::RunFrame runs them; the drawing is five phases, so the
// UI's pixels fall between the world's and the frame's showing. The core's own machinery: areas
// join a phase by its name through Engine::JoinPhase.
enum class Phase : std::size_t {
  Events,
  Starts,
  Physics,  // once per physics step
  Update,
  Delayed,
  Animation,
  LateUpdate,
  Effects,
  DrawGather,
  DrawWorld,
  DrawUi,
  DrawPresent,
  DrawVisibility,
  End,
  Count
};

// A phase's name, as areas join it and as the frame profile shows it ("events", "draw.world", ...).
std::string_view PhaseName(Phase phase);
// The phase of a name; Phase::Count when there is none.
Phase PhaseNamed(std::string_view name);

// Each phase's steps, run in the order they joined.
class FramePhases {
 public:
  using Step = std::function<void(Engine&)>;

  // A step may join another phase while a phase runs, never the running one.
  void Join(Phase phase, Step step);
  void Run(Phase phase, Engine& engine);
  bool empty(Phase phase) const { return steps_[Index(phase)].empty(); }
  void Clear();

 private:
  static std::size_t Index(Phase phase) { return static_cast<std::size_t>(phase); }

  std::array<std::vector<Step>, static_cast<std::size_t>(Phase::Count)> steps_;
  Phase running_ = Phase::Count;
};

}  // namespace eng
