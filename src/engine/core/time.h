#pragma once
#include <cstdint>

namespace eng {

// Game times that should meet (a wait's end, a due call, a physics step) may miss each other by
// float rounding; anything this close counts as reached.
constexpr double kTimeTolerance = 1e-6;

// Game time. Everything that waits (countdowns, delayed calls, routines, physics) runs on the
// scaled step, so a scale of 0 freezes the game while the frame loop goes on.
struct Time {
  float timeScale = 1.0f;
  float fixedDeltaTime = 0.02f;
  int maxPhysicsStepsPerFrame = 8;

  // Scaled step of the current phase: the frame's step, or the fixed step inside a physics step.
  float deltaTime = 0.0f;
  float unscaledDeltaTime = 0.0f;
  double time = 0.0;          // game seconds since start
  double unscaledTime = 0.0;  // real seconds since start
  double fixedTime = 0.0;
  std::uint64_t frameCount = 0;
  bool inPhysicsStep = false;

  double physicsAccumulator = 0.0;
};

}  // namespace eng
