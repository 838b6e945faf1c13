/*
 * Makes up each frame's random key, pointer and window events and injects them into the engine's
 * input. Frame picks the player's or the hostile style; both send keys through Press and pointers
 * through Finger, which also record what is down, and LetGo uses that record to release it all.
 * Every choice draws from one seeded generator, so adding, dropping or reordering a draw changes
 * what follows for the same seed.
 */
#include "random_player.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/input/input_event.h"

namespace soak {

namespace {
using eng::InputAction;
using eng::InputDevice;
using eng::Key;

// What a hostile hand reaches for: the game's keys, the menu keys and some that do nothing.
constexpr Key kAnyKey[] = {Key::Left,  Key::Right, Key::Up,     Key::Down,      Key::Space,     Key::LeftCtrl,
                           Key::Escape, Key::Return, Key::Backspace, Key::Tab,  Key::F11,       Key::LeftAlt,
                           Key::RightCtrl, Key::A,  Key::D,      Key::W,        Key::Num1,      Key::Delete};
}  // namespace

// Lists a key in held_ at most once, yet injects the event regardless, so a repeated down or an up
// for a key not held still reaches the game.
void RandomPlayer::Press(eng::Input& input, Key key, bool down) {
  auto at = std::find(held_.begin(), held_.end(), key);
  if (down && at == held_.end()) held_.push_back(key);
  if (!down && at != held_.end()) held_.erase(at);
  eng::InputEvent e;
  e.device = InputDevice::Key;
  e.action = down ? InputAction::Down : InputAction::Up;
  e.key = key;
  input.Inject(e);
  ++events_;
}

// Action 0 is down, 1 is up and anything else a move. The id indexes fingerDown_, so it must lie
// between 0 and 10.
void RandomPlayer::Finger(eng::Input& input, int id, int action, float x, float y) {
  eng::InputEvent e;
  e.device = InputDevice::Pointer;
  e.pointer = id;
  e.action = action == 0 ? InputAction::Down : action == 1 ? InputAction::Up : InputAction::Move;
  e.position = {x, y};
  input.Inject(e);
  fingerDown_[static_cast<std::size_t>(id)] = action != 1;
  ++events_;
}

void RandomPlayer::Frame(eng::Engine& engine, eng::Input& input) {
  if (hostile_) {
    HostileFrame(input);
  } else {
    PlayerFrame(engine, input);
  }
}

void RandomPlayer::PlayerFrame(eng::Engine& engine, eng::Input& input) {
  if (Chance(1.0 / 20.0)) {
    // Mostly on towards the finish, sometimes back, sometimes standing.
    const double r = std::uniform_real_distribution<double>(0.0, 1.0)(random_);
    const Key next = r < 0.7 ? Key::Right : r < 0.85 ? Key::Left : Key::Unknown;
    // Drawing the same direction again leaves its key held. On a change the old key goes up first,
    // so this style never holds left and right together.
    if (next != running_) {
      if (running_ != Key::Unknown) Press(input, running_, false);
      if (next != Key::Unknown) Press(input, next, true);
      running_ = next;
    }
  }
  // Counts the frames until Space is released: a draw of 4 lets go four frames after the press.
  // Because this runs before the next draw, a new jump can start in the very frame the last one
  // ends.
  if (jumpLeft_ > 0 && --jumpLeft_ == 0) Press(input, Key::Space, false);
  if (jumpLeft_ == 0 && Chance(1.0 / 25.0)) {
    Press(input, Key::Space, true);
    jumpLeft_ = std::uniform_int_distribution<int>(4, 20)(random_);
  }
  if (Chance(1.0 / 40.0)) {
    const bool firing = std::find(held_.begin(), held_.end(), Key::LeftCtrl) != held_.end();
    Press(input, Key::LeftCtrl, !firing);
  }
  // A pause now and then, and Escape again to go on after a while.
  pausedFrames_ = engine.time().timeScale == 0.0f ? pausedFrames_ + 1 : 0;
  // The chance comes first so that its draw is made on every frame, paused or not. Once past 90
  // frames, Escape is tapped on each frame until time runs again.
  if (Chance(1.0 / 2000.0) || pausedFrames_ > 90) {
    Press(input, Key::Escape, true);
    Press(input, Key::Escape, false);
  }
  if (Chance(1.0 / 600.0)) {
    const float x = Between(0.0f, 1280.0f);
    const float y = Between(0.0f, 720.0f);
    Finger(input, 0, 0, x, y);
    Finger(input, 0, 1, x, y);
  }
}

void RandomPlayer::HostileFrame(eng::Input& input) {
  const int keys = std::uniform_int_distribution<int>(0, 3)(random_);
  for (int i = 0; i < keys; ++i) {
    const Key key = kAnyKey[std::uniform_int_distribution<std::size_t>(0, std::size(kAnyKey) - 1)(random_)];
    Press(input, key, Chance(0.5));
  }
  // Ten fingers and the mouse, each down, moving or up at random; some land off the view.
  for (int id = 0; id <= 10; ++id) {
    // Each frame the mouse acts with a chance of 5% and a finger with 15%, independently, so
    // several can act at once.
    if (!Chance(id == 0 ? 0.05 : 0.15)) continue;
    const float x = Chance(0.05) ? Between(-5000.0f, 5000.0f) : Between(0.0f, 1280.0f);
    const float y = Chance(0.05) ? Between(-5000.0f, 5000.0f) : Between(0.0f, 720.0f);
    const bool down = fingerDown_[static_cast<std::size_t>(id)];
    // A pointer that is up can only go down; one that is down lifts 30% of the time and otherwise
    // moves. Moves therefore come only between a down and an up.
    Finger(input, id, down ? (Chance(0.3) ? 1 : 2) : 0, x, y);
  }
  if (Chance(1.0 / 120.0)) {
    // Flipping the flag makes background and foreground events strictly alternate.
    background_ = !background_;
    eng::InputEvent e;
    e.device = InputDevice::Window;
    e.action = background_ ? InputAction::Background : InputAction::Foreground;
    input.Inject(e);
    ++events_;
  }
}

void RandomPlayer::LetGo(eng::Input& input) {
  // Walks a copy, because Press erases from held_ and would invalidate the loop's iterators.
  for (Key key : std::vector<Key>(held_)) Press(input, key, false);
  for (int id = 0; id <= 10; ++id) {
    if (fingerDown_[static_cast<std::size_t>(id)]) Finger(input, id, 1, 640.0f, 360.0f);
  }
  if (background_) {
    background_ = false;
    eng::InputEvent e;
    e.device = InputDevice::Window;
    e.action = InputAction::Foreground;
    input.Inject(e);
  }
  // If this kept the old direction, drawing it again would count as no change and its key,
  // released above, would not be pressed.
  running_ = Key::Unknown;
  jumpLeft_ = 0;
}

}  // namespace soak
