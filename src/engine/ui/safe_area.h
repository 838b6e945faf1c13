#pragma once

namespace eng {

// How far in from each edge of the view the screen is clear of notches, camera holes and rounded
// corners, in view pixels. On desktop it is zero all round; --phone simulates a phone's.
struct SafeArea {
  float left = 0.0f;
  float top = 0.0f;
  float right = 0.0f;
  float bottom = 0.0f;
  friend bool operator==(const SafeArea&, const SafeArea&) = default;
};

// What --phone takes a phone held sideways to keep clear: the camera's notch on the left, the
// rounded corners on the right and the home bar at the bottom.
inline constexpr SafeArea kSimulatedPhoneSafeArea{64.0f, 0.0f, 32.0f, 24.0f};

}  // namespace eng
