#include "content_harness.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include "engine/app/app_options.h"
#include "engine/app/engine_modules.h"
#include "engine/content/content_error.h"
#include "engine/core/engine.h"
#include "game/register_types.h"

namespace fuzz_support {

namespace fs = std::filesystem;

namespace {
// Made once per process: the shipped files linked into a folder of our own.
const std::string& ContentRoot() {
  static const std::string root = [] {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("ALSOFT_DRIVERS", "null", 0);
    std::string pattern = (fs::temp_directory_path() / "ridgerun-fuzz-XXXXXX").string();
    std::string made = ::mkdtemp(pattern.data());
    const fs::path shipped = RIDGERUN_SOURCE_CONTENT;
    for (const auto& e : fs::recursive_directory_iterator(shipped)) {
      if (!e.is_regular_file()) continue;
      fs::path to = fs::path(made) / fs::relative(e.path(), shipped);
      fs::create_directories(to.parent_path());
      fs::create_symlink(e.path(), to);
    }
    // A copy of the shipped level that takes its tiles from the tileset under test.
    std::ifstream in(shipped / "levels/test_level.tmj");
    std::string map((std::istreambuf_iterator<char>(in)), {});
    auto at = map.find("\"tiles.tsj\"");
    if (at != std::string::npos) map.replace(at, 11, "\"fuzz.tsj\"");
    std::ofstream(fs::path(made) / "levels/fuzz_tiles.tmj") << map;
    return made;
  }();
  return root;
}
}  // namespace

void LoadWithInput(const std::string& path, const std::uint8_t* data, std::size_t size, void (*load)(eng::Engine&)) {
  const std::string& root = ContentRoot();
  {
    std::ofstream out(root + "/" + path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  eng::EngineConfig config;
  config.contentRoot = root;
  config.headless = true;
  config.language = "en";
  std::unique_ptr<eng::Engine> engine;
  try {
    engine = eng::CreateEngine(config);
    eng::RegisterEngineTypes(engine->types());
    game::RegisterGameTypes(engine->types());
    eng::AppOptions options;
    options.headless = true;
    eng::InstallEngineModules(*engine, options);
    // As the game does: the start scene (and its game manager) comes first.
    if (!engine->LoadSceneNow("Start")) std::abort();
    load(*engine);
    for (int frame = 0; frame < 2; ++frame) engine->RunFrame(1.0f / 60.0f);
  } catch (const eng::ContentError&) {
  }
}

}  // namespace fuzz_support
