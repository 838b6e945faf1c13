#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/app/application.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "game/register_types.h"
#include "support/test_engine.h"

namespace testing_support {

// The shipped game headless, as the command line starts it with `options`, in the test's own
// process so the test can wait for a state instead of counting frames.
inline std::unique_ptr<eng::Engine> StartShippedGame(const std::string& dataDir, eng::AppOptions options) {
  eng::EngineConfig config;
  config.contentRoot = RIDGERUN_SOURCE_CONTENT;
  config.dataDir = dataDir;
  config.language = "en";
  config.headless = true;
  std::filesystem::create_directories(dataDir);
  auto engine = eng::CreateEngine(config);
  options.headless = true;
  std::string error;
  EXPECT_TRUE(eng::StartApplication(*engine, options, {game::RegisterGameTypes, "Start", {"GameManager"}}, error))
      << error;
  return engine;
}

// The same on `scene` when one is named, drawing pixels when `pixels` asks for them.
inline std::unique_ptr<eng::Engine> StartShippedGame(const std::string& dataDir, const std::string& scene = "",
                                                     bool pixels = false) {
  eng::AppOptions options;
  options.scene = scene;
  options.pixels = pixels;
  return StartShippedGame(dataDir, options);
}

// Runs frames until `done` holds after one, at most `cap`; returns how many ran, or -1 when the
// cap came first. `before` is called ahead of each frame (to press something).
inline int RunUntil(eng::Engine& engine, const std::function<bool(eng::Engine&)>& done, int cap,
                    const std::function<void(eng::Engine&)>& before = {}) {
  for (int n = 1; n <= cap; ++n) {
    if (before) before(engine);
    engine.RunFrame(kFrame);
    if (done(engine)) return n;
  }
  return -1;
}

// The level's won screen shows.
inline bool WonScreenShows(eng::Engine& engine) {
  eng::GameObject* won = engine.FindObject("WonCanvas");
  return won != nullptr && won->activeInHierarchy();
}

}  // namespace testing_support
