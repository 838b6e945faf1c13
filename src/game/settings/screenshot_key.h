#pragma once
#include <string>

#include "engine/core/subsystem.h"

namespace game {

// F12 writes the frame into the "screenshots" folder of the game's data folder, named by the date
// and time ("2026-12-23_22-41-05.png", "-2" and on for more in one second); the log says where.
class ScreenshotKey : public eng::Subsystem {
 public:
  void JoinFrame(eng::World& engine);
  // The frame's events: F12.
  void ReadEvents(eng::World& engine);

  // The file a screenshot taken now goes to; false with the reason when the folder cannot be made.
  static bool NextPath(eng::World& engine, std::string& path, std::string& error);
};

void InstallScreenshotKey(eng::World& engine);

}  // namespace game
