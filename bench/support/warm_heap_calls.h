#pragma once
// Heap calls of a level's frames once it is warm, counted by the replaced operator new of
// alloc_counter. Frames that make objects (a bomb cloned from its template) are left out: making
// an object takes from the heap by design.
#include <array>
#include <cstdint>

#include "engine/core/engine.h"
#include "support/alloc_counter.h"

namespace bench_support {

struct WarmHeapCalls {
  std::uint64_t frames = 0, calls = 0, framesAllocating = 0, cloneFrames = 0;
  std::uint64_t lastAllocatingFrame = 0;
  // The first allocating frames and their calls, to say where to look.
  static constexpr std::size_t kKept = 8;
  std::array<std::uint64_t, kKept> frameAt{}, callsAt{};

  // Runs one frame, counting what it takes from the heap (ALLOC_TRACE=1 prints the stacks).
  void Frame(eng::Engine& engine, float step) {
    const std::size_t objects = engine.objects().size();
    const std::uint64_t before = alloc_counter::NewCalls();
    alloc_counter::Trace(true);
    engine.RunFrame(step);
    alloc_counter::Trace(false);
    const std::uint64_t made = alloc_counter::NewCalls() - before;
    if (engine.objects().size() != objects) {
      ++cloneFrames;
      return;
    }
    ++frames;
    calls += made;
    if (made == 0) return;
    lastAllocatingFrame = engine.time().frameCount;
    if (framesAllocating < kKept) {
      frameAt[framesAllocating] = lastAllocatingFrame;
      callsAt[framesAllocating] = made;
    }
    ++framesAllocating;
  }
};

}  // namespace bench_support
