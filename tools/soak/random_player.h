#pragma once
#include <array>
#include <cstdint>
#include <random>
#include <vector>

#include "engine/input/key.h"

namespace eng {
class Engine;
class Input;
}  // namespace eng

namespace soak {

// Random input, one frame at a time, injected as the platform would deliver it. A player mostly
// runs right, jumps and fires, and now and then pauses or taps; a hostile one presses anything,
// puts ten fingers down at once, mashes pause and resume and leaves and regains focus.
class RandomPlayer {
 public:
  RandomPlayer(std::uint64_t seed, bool hostile) : random_(seed), hostile_(hostile) {}

  void Frame(eng::Engine& engine, eng::Input& input);
  // Every key up, every finger lifted, the window in front again.
  void LetGo(eng::Input& input);
  std::uint64_t events() const { return events_; }

 private:
  void PlayerFrame(eng::Engine& engine, eng::Input& input);
  void HostileFrame(eng::Input& input);
  void Press(eng::Input& input, eng::Key key, bool down);
  void Finger(eng::Input& input, int id, int action, float x, float y);
  bool Chance(double p) { return std::bernoulli_distribution(p)(random_); }
  float Between(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random_); }

  std::mt19937_64 random_;
  bool hostile_;
  std::vector<eng::Key> held_;
  std::array<bool, 11> fingerDown_{};  // 0 is the mouse
  bool background_ = false;
  eng::Key running_ = eng::Key::Unknown;
  int jumpLeft_ = 0;
  int pausedFrames_ = 0;
  std::uint64_t events_ = 0;
};

}  // namespace soak
