/*
 * Keeps a set of held bits for each pad and turns raw button and axis input into changes of the
 * merged state. Button passes its input straight to Set, while Move first goes through Stick or
 * Threshold. They all end in Set, which alone flips bits and appends to the caller's list. Input
 * from a pad that was not connected is ignored.
 */
#include "engine/input/pad_tracker.h"

#include <algorithm>

namespace eng {

namespace {
// The gap between the marks stops a trembling value from flickering: 0.5 presses, 0.4 keeps the
// button held, 0.29 releases it.
constexpr float kPressMark = 0.5f;
constexpr float kReleaseMark = 0.3f;
}  // namespace

PadTracker::Pad* PadTracker::Find(std::int32_t pad) {
  for (Pad& p : pads_) {
    if (p.id == pad) return &p;
  }
  return nullptr;
}

bool PadTracker::held(PadButton button) const {
  return std::any_of(pads_.begin(), pads_.end(),
                     [button](const Pad& p) { return p.held.test(static_cast<std::size_t>(button)); });
}

bool PadTracker::Connect(std::int32_t pad) {
  if (Find(pad) != nullptr) return false;
  pads_.push_back({pad, {}});
  return true;
}

bool PadTracker::Disconnect(std::int32_t pad, std::vector<Change>& changes) {
  Pad* p = Find(pad);
  if (p == nullptr) return false;
  // Goes through Set while the pad is still listed, so a button that another pad also holds gives
  // no change.
  for (int i = 0; i < kPadButtonCount; ++i) Set(*p, static_cast<PadButton>(i), false, changes);
  std::erase_if(pads_, [pad](const Pad& q) { return q.id == pad; });
  return true;
}

void PadTracker::Set(Pad& pad, PadButton button, bool down, std::vector<Change>& changes) {
  const auto bit = static_cast<std::size_t>(button);
  if (pad.held.test(bit) == down) return;
  // The merged state is compared around the flip: with A held on two pads, the first release
  // reports nothing and the second reports {A, false}.
  const bool before = held(button);
  pad.held.set(bit, down);
  if (held(button) != before) changes.push_back({button, down});
}

void PadTracker::Button(std::int32_t pad, PadButton button, bool down, std::vector<Change>& changes) {
  if (Pad* p = Find(pad)) Set(*p, button, down, changes);
}

void PadTracker::Threshold(Pad& pad, PadButton button, float amount, std::vector<Change>& changes) {
  const bool isHeld = pad.held.test(static_cast<std::size_t>(button));
  if (!isHeld && amount >= kPressMark) Set(pad, button, true, changes);
  if (isHeld && amount < kReleaseMark) Set(pad, button, false, changes);
}

// The negative side sees the axis mirrored: at -0.8 the positive button gets -0.8, the negative
// one 0.8.
void PadTracker::Stick(Pad& pad, PadButton negative, PadButton positive, float value, std::vector<Change>& changes) {
  // The side let go of first: a flick across never holds both ways at once.
  if (value < 0.0f) {
    Threshold(pad, positive, value, changes);
    Threshold(pad, negative, -value, changes);
  } else {
    Threshold(pad, negative, -value, changes);
    Threshold(pad, positive, value, changes);
  }
}

void PadTracker::Move(std::int32_t pad, Axis axis, float value, std::vector<Change>& changes) {
  Pad* p = Find(pad);
  if (p == nullptr) return;
  switch (axis) {
    case Axis::LeftX:
      Stick(*p, PadButton::StickLeft, PadButton::StickRight, value, changes);
      break;
    case Axis::LeftY:
      Stick(*p, PadButton::StickUp, PadButton::StickDown, value, changes);
      break;
    case Axis::LeftTrigger:
      Threshold(*p, PadButton::LeftTrigger, value, changes);
      break;
    case Axis::RightTrigger:
      Threshold(*p, PadButton::RightTrigger, value, changes);
      break;
  }
}

}  // namespace eng
