/*
 * Asks for a screenshot when F12 goes down. ReadEvents runs in the "events" phase, gets a free
 * file name from NextPath and hands it to the render system for a picture after the frame. If no
 * path can be made, the reason is logged and no picture is requested.
 */
#include "game/settings/screenshot_key.h"

#include <ctime>
#include <memory>

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/platform/files.h"
#include "engine/render/render_system.h"

namespace game {

namespace {
std::string DateAndTime() {
  std::time_t now = std::time(nullptr);
  // The format yields 19 characters for a four-digit year, plus the terminator. Dashes part the
  // time because Windows allows no colons in file names.
  char text[32] = {};
  // The game's main thread is the only caller.
  std::strftime(text, sizeof text, "%Y-%m-%d_%H-%M-%S", std::localtime(&now));
  return text;
}
}  // namespace

bool ScreenshotKey::NextPath(eng::World& engine, std::string& path, std::string& error) {
  if (engine.config().dataDir.empty()) {
    error = "this run keeps no data folder";
    return false;
  }
  const std::string folder = engine.config().dataDir + "/screenshots";
  if (!eng::platform::MakeDirectories(folder, error)) return false;
  const std::string stem = folder + "/" + DateAndTime();
  path = stem + ".png";
  // Shots within the same second share a stem: the first ends in ".png", the next in "-2.png",
  // then "-3.png".
  for (int n = 2; eng::platform::FileExists(path); ++n) path = stem + "-" + std::to_string(n) + ".png";
  return true;
}

void ScreenshotKey::JoinFrame(eng::World& engine) {
  engine.JoinPhase("events", [this](eng::World& e) { ReadEvents(e); });
}

void ScreenshotKey::ReadEvents(eng::World& engine) {
  auto* input = engine.system<eng::Input>();
  auto* render = engine.system<eng::RenderSystem>();
  if (input == nullptr || render == nullptr || !input->GetKeyDown(eng::Key::F12)) return;
  std::string path, error;
  if (!NextPath(engine, path, error)) {
    engine.log().Error("cannot take a screenshot: " + error);
    return;
  }
  render->ScreenshotAfterFrame(path);
}

void InstallScreenshotKey(eng::World& engine) { engine.AddSystem(std::make_unique<ScreenshotKey>()); }

}  // namespace game
