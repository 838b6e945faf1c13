#pragma once
#include <functional>

namespace eng::platform {

// What a phone keeps clear at the window's edges (a notch or camera hole, rounded corners, the
// home bar), as shares of the window: left and right of its width, top and bottom of its height.
struct WindowInsets {
  float left = 0.0f;
  float top = 0.0f;
  float right = 0.0f;
  float bottom = 0.0f;
  friend bool operator==(const WindowInsets&, const WindowInsets&) = default;
};

// SDL 2.26 has no call for the insets, so a phone build's start-up code supplies them: Android from
// the window's DisplayCutout and system-bar insets, iOS from the view's safeAreaInsets, each divided
// by the window's size. It is asked once a frame, so a turned phone is followed. Desktop builds
// supply none, and the insets are zero.
using WindowInsetsSource = std::function<WindowInsets()>;

}  // namespace eng::platform
