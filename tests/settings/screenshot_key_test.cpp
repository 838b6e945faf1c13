/*
 * Presses F12 through injected input events and checks what comes of it: image files on disk and
 * lines in the log. The key handler must be installed on the engine before the press, and the log
 * capture must exist by then to see the message.
 */
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/input/input.h"
#include "game/settings/screenshot_key.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"
#include "support/test_engine.h"

namespace {

// Down and up each get a frame of their own, so a second call is a fresh press and not a key still
// held.
void PressF12(eng::Engine& engine) {
  eng::InputEvent e;
  e.device = eng::InputDevice::Key;
  e.action = eng::InputAction::Down;
  e.key = eng::Key::F12;
  engine.system<eng::Input>()->Inject(e);
  engine.RunFrame(testing_support::kFrame);
  e.action = eng::InputAction::Up;
  engine.system<eng::Input>()->Inject(e);
  engine.RunFrame(testing_support::kFrame);
}

// F12 over the shipped main menu: a PNG of the whole frame in the data folder's "screenshots",
// named by date and time, a second one in the same second beside it; the log says where.
TEST(ScreenshotKeyTest, F12WritesTheFrameIntoTheDataFolder) {
  // Declared before the engine so that the folder outlives it.
  testing_support::TempDir data;
  auto engine = testing_support::MakeFullEngine(RIDGERUN_SOURCE_CONTENT, data.path());
  game::InstallScreenshotKey(*engine);
  testing_support::LogCapture log(engine->log());
  ASSERT_TRUE(engine->LoadSceneNow("Start"));
  testing_support::RunFrames(*engine, 3);
  ASSERT_EQ(engine->activeScene(), "MainMenu");
  PressF12(*engine);
  PressF12(*engine);

  std::vector<std::filesystem::path> shots;
  // The directory is listed in no fixed order, so the checks below hold for either file.
  for (const auto& entry : std::filesystem::directory_iterator(data.File("screenshots"))) shots.push_back(entry.path());
  ASSERT_EQ(shots.size(), 2u);
  for (const auto& shot : shots) {
    // The shortest valid name has 23 characters, 19 for the stamp and 4 for the extension. The
    // length is tested first because substr throws when it starts past the end.
    const std::string name = shot.filename().string();
    // 2026-12-23_22-41-05.png, or -2 after it
    EXPECT_EQ(name.size() >= 23 ? name.substr(4, 1) + name.substr(7, 1) + name.substr(10, 1) : "", "--_") << name;
    EXPECT_TRUE(log.Contains("screenshot: " + shot.string())) << name;
    SDL_Surface* image = IMG_Load(shot.c_str());
    ASSERT_NE(image, nullptr) << name;
    EXPECT_EQ(image->w, 1280);
    EXPECT_EQ(image->h, 720);
    SDL_FreeSurface(image);
  }
}

TEST(ScreenshotKeyTest, ARunWithoutADataFolderSaysSo) {
  // An empty path is how a run without a data folder is made.
  auto engine = testing_support::MakeFullEngine(RIDGERUN_SOURCE_CONTENT, "");
  game::InstallScreenshotKey(*engine);
  testing_support::LogCapture log(engine->log());
  ASSERT_TRUE(engine->LoadSceneNow("Start"));
  PressF12(*engine);
  EXPECT_TRUE(log.Contains("cannot take a screenshot: this run keeps no data folder"));
}

}  // namespace
