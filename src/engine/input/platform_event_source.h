#pragma once
#include <cstdint>
#include <vector>

#include "engine/input/pad_tracker.h"

namespace eng {

class Engine;
class Input;

// Turns SDL's events into input events: keys by key code, the mouse as pointer 0, each finger
// as its own pointer from 1 up, gamepads through SDL's game-controller layer (plugged in and out
// while the game runs), and the window's quit, focus and background events.
class PlatformEventSource {
 public:
  explicit PlatformEventSource(bool mouseAsFinger);
  ~PlatformEventSource();
  PlatformEventSource(const PlatformEventSource&) = delete;
  PlatformEventSource& operator=(const PlatformEventSource&) = delete;

  void Poll(Engine& engine, Input& input);

 private:
  struct Finger {
    std::int64_t touch = 0;
    std::int64_t finger = 0;
    int pointer = 0;
  };
  int PointerOf(std::int64_t touch, std::int64_t finger) const;
  int AddFinger(std::int64_t touch, std::int64_t finger);
  void RemoveFinger(int pointer);
  void OpenPad(Engine& engine, Input& input, int deviceIndex);
  void ClosePad(Engine& engine, Input& input, std::int32_t instance);
  void SendPadChanges(Engine& engine, Input& input);

  std::vector<Finger> fingers_;
  PadTracker pads_;
  std::vector<void*> controllers_;  // SDL_GameController, closed with the source
  std::vector<PadTracker::Change> padChanges_;
  bool mouseAsFinger_;
  bool initialised_ = false;
  bool padsInitialised_ = false;
  bool scanned_ = false;
};

}  // namespace eng
