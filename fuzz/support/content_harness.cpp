#include "content_harness.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "engine/app/app_options.h"
#include "engine/app/engine_modules.h"
#include "engine/content/content_error.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "game/register_types.h"

namespace fuzz_support {

namespace fs = std::filesystem;

namespace {
// The shipped files linked into a folder of our own; RIDGERUN_FUZZ_CONTENT names a snapshot of
// them (tools/run-fuzzers takes one, so a checkout changing under a long run changes nothing).
std::string MakeContentRoot() {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  setenv("ALSOFT_DRIVERS", "null", 0);
  const char* snapshot = std::getenv("RIDGERUN_FUZZ_CONTENT");
  const fs::path shipped =
      snapshot != nullptr && *snapshot != '\0' ? fs::path(snapshot) : fs::path(RIDGERUN_SOURCE_CONTENT);
  std::string pattern = (fs::temp_directory_path() / "ridgerun-fuzz-XXXXXX").string();
  std::string made = ::mkdtemp(pattern.data());
  for (const auto& e : fs::recursive_directory_iterator(shipped)) {
    if (!e.is_regular_file()) continue;
    fs::path to = fs::path(made) / fs::relative(e.path(), shipped);
    fs::create_directories(to.parent_path());
    fs::create_symlink(fs::absolute(e.path()), to);
  }
  // A copy of the shipped level that takes its tiles from the tileset under test.
  std::ifstream in(shipped / "levels/test_level.tmj");
  std::string map((std::istreambuf_iterator<char>(in)), {});
  auto at = map.find("\"tiles.tsj\"");
  if (at != std::string::npos) map.replace(at, 11, "\"fuzz.tsj\"");
  std::ofstream(fs::path(made) / "levels/fuzz_tiles.tmj") << map;
  // What clears the scene between inputs.
  std::ofstream(fs::path(made) / "scenes/FuzzEmpty.json") << "{\"objects\": []}\n";
  return made;
}

// One engine for the whole run: a fresh one per input costs a second under the sanitizers.
struct World {
  std::string root;
  std::unique_ptr<eng::Engine> engine;
  std::vector<eng::Ref<eng::GameObject>> kept;  // what the start scene leaves for every scene
  unsigned long inputs = 0;
};

// A world serves this many inputs, then a new one starts: templates loaded by fresh paths stay.
constexpr unsigned long kInputsPerWorld = 2000;

std::unique_ptr<World> MakeWorld() {
  static const std::string root = MakeContentRoot();
  auto made = std::make_unique<World>();
  World& w = *made;
  w.root = root;
  {
    eng::EngineConfig config;
    config.contentRoot = w.root;
    config.headless = true;
    config.language = "en";
    w.engine = eng::CreateEngine(config);
    eng::RegisterEngineTypes(w.engine->types());
    game::RegisterGameTypes(w.engine->types());
    eng::AppOptions options;
    options.headless = true;
    eng::InstallEngineModules(*w.engine, options);
    // As the game does: the start scene (and its game manager) comes first.
    if (!w.engine->LoadSceneNow("Start") || !w.engine->LoadSceneNow("FuzzEmpty")) std::abort();
    for (eng::GameObject* o : w.engine->objects()) w.kept.emplace_back(o);
  }
  return made;
}

World& TheWorld() {
  static std::unique_ptr<World> world;
  if (world == nullptr || world->inputs >= kInputsPerWorld) {
    if (world != nullptr) world->kept.clear();
    world.reset();
    world = MakeWorld();
  }
  return *world;
}

// Back to the start scene's leftovers alone, whatever the input made live on.
void Clear(World& w) {
  std::string error;
  if (!w.engine->LoadSceneNow("FuzzEmpty", &error)) std::abort();
  for (eng::GameObject* o : std::vector<eng::GameObject*>(w.engine->objects())) {
    bool kept = false;
    for (const auto& k : w.kept) kept = kept || k.get() == o;
    if (!kept && o->parent() == nullptr) w.engine->Destroy(*o);
  }
  w.engine->time().timeScale = 1.0f;
  w.engine->RunFrame(1.0f / 60.0f);
}

std::string FreshPath(const std::string& path, unsigned long n) {
  fs::path p(path);
  return (p.parent_path() / (p.stem().string() + std::to_string(n) + p.extension().string())).generic_string();
}
}  // namespace

std::string SceneName(const std::string& path) { return fs::path(path).stem().string(); }

void LoadWithInput(const std::string& path, Place place, const std::uint8_t* data, std::size_t size,
                   void (*load)(eng::Engine&, const std::string& path)) {
  World& w = TheWorld();
  static unsigned long serial = 0;
  ++w.inputs;
  const std::string at = place == Place::Fresh ? FreshPath(path, ++serial) : path;
  const fs::path file = fs::path(w.root) / at;
  {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  try {
    load(*w.engine, at);
    for (int frame = 0; frame < 2; ++frame) w.engine->RunFrame(1.0f / 60.0f);
  } catch (const eng::ContentError&) {
  }
  std::error_code ec;
  if (place == Place::Fresh) fs::remove(file, ec);
  Clear(w);
}

}  // namespace fuzz_support
