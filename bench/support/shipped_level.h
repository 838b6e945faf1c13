#pragma once
// The shipped game started headless in one of its scenes, as the level benchmarks measure it.
#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/application.h"
#include "engine/app/engine_modules.h"
#include "engine/content/asset_store.h"
#include "engine/core/engine.h"
#include "game/register_types.h"

namespace bench_support {

// Null with `error` set when the content does not load. `scene` follows the start scene, which
// keeps its GameManager through every later load; null stays in the start scene, for a caller
// that loads levels itself.
inline std::unique_ptr<eng::Engine> StartShippedScene(const char* scene, bool pixels, std::string& error,
                                                     const char* language = "en") {
  eng::EngineConfig config;
  config.contentRoot = RIDGERUN_SOURCE_CONTENT;
  config.language = language;
  std::unique_ptr<eng::Engine> engine = eng::CreateEngine(config);
  eng::AppOptions options;
  options.headless = true;
  options.pixels = pixels;
  if (!eng::StartApplication(*engine, options, {game::RegisterGameTypes, "Start", {"GameManager"}}, error) ||
      (scene != nullptr && !engine->LoadSceneNow(scene, &error))) {
    return nullptr;
  }
  return engine;
}

// The hand-made levels (levels/level_NN.tmj) that have a recorded winning run, by name.
inline std::vector<std::string> ShippedLevels() {
  const std::string content = RIDGERUN_SOURCE_CONTENT;
  std::vector<std::string> levels;
  for (const auto& entry : std::filesystem::directory_iterator(content + "/levels")) {
    const std::string name = entry.path().stem().string();
    if (entry.path().extension() == ".tmj" && name.rfind("level_", 0) == 0 &&
        std::filesystem::exists(content + "/scripts/win_" + name + ".txt")) {
      levels.push_back(name);
    }
  }
  std::sort(levels.begin(), levels.end());
  return levels;
}

// An instance of the shipped template `templates/NAME.json` at (x, y).
inline eng::GameObject& Place(eng::Engine& engine, const char* name, float x, float y) {
  eng::GameObject& o = engine.Instantiate(engine.assets().Template(std::string("templates/") + name + ".json"));
  o.SetPosition({x, y, 0.0f});
  return o;
}

}  // namespace bench_support
