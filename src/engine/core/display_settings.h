#pragma once

namespace eng {

// What the game asks of the display; the drawing subsystem and the frame loop apply it.
struct DisplaySettings {
  int vSyncCount = 1;
  int targetFrameRate = 60;  // <= 0: as fast as possible
  bool neverSleep = false;
  bool fullscreen = false;  // windowed runs; F11 flips it too, so the game sees the player's choice
};

}  // namespace eng
