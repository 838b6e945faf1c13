#pragma once
#include <bitset>
#include <cstdint>
#include <vector>

#include "engine/input/pad_button.h"

namespace eng {

// The pads plugged in, each with its held buttons, seen as one pad: a button is held while any
// pad holds it. It reports the changes of that merged pad, so two players' pads, or one pad
// unplugged mid-press, never leave a button held or pressed twice.
class PadTracker {
 public:
  enum class Axis : std::uint8_t { LeftX, LeftY, LeftTrigger, RightTrigger };
  struct Change {
    PadButton button;
    bool down;
    friend bool operator==(const Change&, const Change&) = default;
  };

  PadTracker() { pads_.reserve(4); }

  // False when the pad was already known.
  bool Connect(std::int32_t pad);
  // Releases what only it held; false when the pad was unknown.
  bool Disconnect(std::int32_t pad, std::vector<Change>& changes);
  void Button(std::int32_t pad, PadButton button, bool down, std::vector<Change>& changes);
  // A stick axis from -1 (left, up) to 1 (right, down), a trigger from 0 to 1.
  void Move(std::int32_t pad, Axis axis, float value, std::vector<Change>& changes);

  int count() const { return static_cast<int>(pads_.size()); }
  bool held(PadButton button) const;

 private:
  struct Pad {
    std::int32_t id = 0;
    std::bitset<kPadButtonCount> held;
  };
  Pad* Find(std::int32_t pad);
  void Set(Pad& pad, PadButton button, bool down, std::vector<Change>& changes);
  // An analogue control past the press mark holds its button until it falls under the release mark.
  void Threshold(Pad& pad, PadButton button, float amount, std::vector<Change>& changes);
  void Stick(Pad& pad, PadButton negative, PadButton positive, float value, std::vector<Change>& changes);

  std::vector<Pad> pads_;
};

}  // namespace eng
