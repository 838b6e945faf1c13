#pragma once
#include <memory>
#include <string>

#include "engine/app/app_options.h"
#include "engine/app/engine_modules.h"
#include "engine/core/engine.h"
#include "game/register_types.h"
#include "support/temp_dir.h"

namespace testing_support {

// A headless engine over a content folder of the test's own, with every type registered and no
// subsystems installed (tests add what they need).
inline std::unique_ptr<eng::Engine> MakeEngine(const std::string& contentRoot, const std::string& dataDir = "",
                                               std::uint64_t seed = 1, const std::string& language = "en") {
  eng::EngineConfig config;
  config.contentRoot = contentRoot;
  config.dataDir = dataDir;
  config.seed = seed;
  config.headless = true;
  config.language = language;
  auto engine = eng::CreateEngine(config);
  eng::RegisterEngineTypes(engine->types());
  game::RegisterGameTypes(engine->types());
  return engine;
}

// The same with every engine module installed as a headless run has them (offscreen drawing, a
// silent sound output, scripted input only), drawing pixels so tests can look at frames.
inline std::unique_ptr<eng::Engine> MakeFullEngine(const std::string& contentRoot, const std::string& dataDir = "",
                                                   std::uint64_t seed = 1, const std::string& language = "en") {
  auto engine = MakeEngine(contentRoot, dataDir, seed, language);
  eng::AppOptions options;
  options.headless = true;
  options.pixels = true;
  eng::InstallEngineModules(*engine, options);
  return engine;
}

constexpr float kFrame = 1.0f / 60.0f;

inline void RunFrames(eng::Engine& engine, int n) {
  for (int i = 0; i < n; ++i) engine.RunFrame(kFrame);
}

}  // namespace testing_support
