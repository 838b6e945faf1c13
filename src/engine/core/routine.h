#pragma once
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <utility>

#include "engine/core/time.h"

namespace eng {

// Memory for routine frames, kept per size when a routine ends and handed to the next one of that
// size, so routines started in play (a HUD count-up per pick-up) do not go to the heap each time.
// Routines live on the main thread; each thread keeps its own lists.
void* TakeRoutineFrame(std::size_t size);
void GiveRoutineFrame(void* frame, std::size_t size) noexcept;

// A resumable routine: a coroutine that waits in game seconds. Write it as a member function
// returning Routine and `co_await WaitSeconds{t}` (or `co_await NextFrame{}`) inside; start it with
// Component::StartRoutine.
class Routine {
 public:
  struct promise_type {
    const Time* clock = nullptr;
    double resumeAt = 0.0;
    std::uint64_t suspendedFrame = 0;
    bool waitingFrame = false;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }

    static void* operator new(std::size_t size) { return TakeRoutineFrame(size); }
    static void operator delete(void* frame, std::size_t size) noexcept { GiveRoutineFrame(frame, size); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      Reset();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  bool done() const { return !handle_ || handle_.done(); }
  // Runs the body up to its first wait, measuring waits on `clock`'s game time.
  void Begin(const Time& clock) {
    if (!handle_ || handle_.done()) return;
    handle_.promise().clock = &clock;
    handle_.resume();
  }
  // Whether the body's wait is over, so the next Tick resumes it.
  bool due() const {
    if (done()) return false;
    const auto& p = handle_.promise();
    if (p.waitingFrame) return p.clock->frameCount > p.suspendedFrame;
    // A small tolerance: a wait of 0.5 s at 1/60 s steps ends on the 30th step, not the 31st.
    return p.clock->time + kTimeTolerance >= p.resumeAt;
  }
  // Resumes the body when its wait is over.
  void Tick() {
    if (!due()) return;
    handle_.promise().waitingFrame = false;
    handle_.resume();
  }

 private:
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

struct WaitSeconds {
  float seconds = 0.0f;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept {
    auto& p = h.promise();
    p.resumeAt = p.clock->time + seconds;
    p.waitingFrame = false;
  }
  void await_resume() const noexcept {}
};

struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept {
    auto& p = h.promise();
    p.waitingFrame = true;
    p.suspendedFrame = p.clock->frameCount;
  }
  void await_resume() const noexcept {}
};

}  // namespace eng
