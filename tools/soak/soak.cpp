// The shipped game played by random input in one process, as long as asked:
//   ridgerun_soak [--minutes M] [--level-seconds S] [--seed N] [--random]
//                                                                   the soak: every level in turn,
//                                                                   again and again, memory per pass;
//                                                                   the bot plays (random keys with
//                                                                   --random), a level at most S s
//   ridgerun_soak --hostile FRAMES [--window] [--seed N]            anything at once for FRAMES frames,
//                                                                   then back to the main menu
// It fails (status 1) on a logged error, a position that is not finite, a main menu it cannot get
// back to, or live heap that grows past --max-growth-kb after the first pass.
#include <SDL.h>
#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/application.h"
#include "engine/app/engine_modules.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/bot/bot_player.h"
#include "game/register_types.h"
#include "game/ui/exit_game_button.h"
#include "game/ui/exit_main_menu_button.h"
#include "memory_probe.h"
#include "random_player.h"

namespace {

namespace fs = std::filesystem;
constexpr float kFrame = 1.0f / 60.0f;

struct Options {
  double minutes = 30.0;
  double levelSeconds = 120.0;
  bool random = false;
  std::uint64_t seed = 1;
  long hostileFrames = 0;
  bool window = false;
  long maxGrowthKb = 4096;
};

bool Parse(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    const bool hasValue = i + 1 < argc;
    if (a == "--minutes" && hasValue) {
      o.minutes = std::atof(argv[++i]);
    } else if (a == "--level-seconds" && hasValue) {
      o.levelSeconds = std::atof(argv[++i]);
    } else if (a == "--seed" && hasValue) {
      o.seed = std::strtoull(argv[++i], nullptr, 10);
    } else if (a == "--hostile" && hasValue) {
      o.hostileFrames = std::atol(argv[++i]);
    } else if (a == "--max-growth-kb" && hasValue) {
      o.maxGrowthKb = std::atol(argv[++i]);
    } else if (a == "--random") {
      o.random = true;
    } else if (a == "--window") {
      o.window = true;
    } else {
      std::fprintf(stderr, "ridgerun_soak: unknown option '%s'\n", a.c_str());
      return false;
    }
  }
  return o.minutes > 0.0 && o.levelSeconds > 0.0 && o.hostileFrames >= 0;
}

// One game in this process, with its own store, and what went wrong in it.
class Session {
 public:
  Session(const Options& options, const std::string& dataDir) : options_(options) {
    eng::AppOptions app;
    app.headless = !options.window;
    app.dataDir = dataDir;
    app.lang = "en";
    eng::EngineConfig config;
    config.seed = options.seed;
    config.headless = app.headless;
    config.contentRoot = RIDGERUN_SOURCE_CONTENT;
    config.dataDir = dataDir;
    config.language = "en";
    engine_ = eng::CreateEngine(config);
    engine_->log().SetSink([this](eng::LogLevel level, std::string_view line) {
      if (level == eng::LogLevel::Error) {
        ++errors_;
        std::fprintf(stderr, "soak: error logged: %.*s\n", static_cast<int>(line.size()), line.data());
      }
    });
    std::string error;
    if (!eng::StartApplication(*engine_, app, {game::RegisterGameTypes, "Start", {"GameManager"}}, error)) {
      std::fprintf(stderr, "soak: the game does not start: %s\n", error.c_str());
      engine_.reset();
      return;
    }
    input_ = engine_->system<eng::Input>();
  }

  bool started() const { return engine_ != nullptr && input_ != nullptr; }
  eng::Engine& engine() { return *engine_; }
  eng::Input& input() { return *input_; }
  int errors() const { return errors_; }
  std::uint64_t frames() const { return frames_; }
  int notFinite() const { return notFinite_; }

  void Frame() {
    KeepGameRunning();
    engine_->RunFrame(kFrame);
    ++frames_;
    if (frames_ % 60 == 0) CheckPositions();
  }
  void Frames(long n) {
    for (long i = 0; i < n; ++i) Frame();
  }

  void GoTo(const std::string& scene) {
    engine_->LoadScene(scene);
    for (int i = 0; i < 5 && engine_->activeScene() != scene; ++i) Frame();
  }

  // Taps the middle of a button, as a finger would.
  void Tap(const eng::GameObject& object) {
    const eng::Vec2 at = eng::RectOf(object).Center();
    for (eng::InputAction action : {eng::InputAction::Down, eng::InputAction::Up}) {
      eng::InputEvent e;
      e.device = eng::InputDevice::Pointer;
      e.action = action;
      e.position = at;
      input_->Inject(e);
      Frame();
    }
  }

  // A button that can be pressed now: it reacts, on a canvas that is up.
  static bool Pressable(const eng::GameObject& o) {
    auto* b = o.GetComponent<eng::Button>();
    if (b == nullptr || !b->reacts()) return false;
    auto* canvas = o.GetComponentInParent<eng::Canvas>();
    return canvas == nullptr || canvas->enabled();
  }
  // A pressable button with this game component, or null.
  template <class T>
  eng::GameObject* PressableButton() {
    for (eng::GameObject* o : engine_->objects()) {
      if (o->GetComponent<T>() != nullptr && Pressable(*o)) return o;
    }
    return nullptr;
  }

 private:
  // Random input may press the main menu's exit, which would end the game and the run with it.
  void KeepGameRunning() {
    if (engine_->activeScene() == keptScene_) return;
    keptScene_ = engine_->activeScene();
    for (eng::GameObject* o : engine_->objects()) {
      if (o->GetComponent<game::ExitGameButton>() == nullptr) continue;
      if (auto* b = o->GetComponent<eng::Button>()) b->interactable = false;
    }
  }

  void CheckPositions() {
    for (eng::GameObject* o : engine_->objects()) {
      const eng::Vec3 p = o->position();
      if (std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z)) continue;
      if (++notFinite_ <= 10) std::fprintf(stderr, "soak: '%s' is at (%g, %g)\n", o->Path().c_str(), p.x, p.y);
    }
  }

  const Options& options_;
  std::unique_ptr<eng::Engine> engine_;
  eng::Input* input_ = nullptr;
  std::string keptScene_;
  int errors_ = 0;
  int notFinite_ = 0;
  std::uint64_t frames_ = 0;
};

std::vector<std::string> ShippedLevels() {
  std::vector<std::string> levels;
  for (const auto& e : fs::directory_iterator(fs::path(RIDGERUN_SOURCE_CONTENT) / "levels")) {
    if (e.path().extension() == ".tmj") levels.push_back(e.path().stem().string());
  }
  std::sort(levels.begin(), levels.end());
  return levels;
}

double Megabytes(std::size_t bytes) { return static_cast<double>(bytes) / (1024.0 * 1024.0); }

// Every level in turn, played to its outcome or for a while, and back to the main menu; memory
// after each pass.
int Soak(Session& s, const Options& o) {
  soak::RandomPlayer player(o.seed, false);
  game::BotPlayer* bot = nullptr;
  if (!o.random) {
    eng::GameObject& object = s.engine().CreateObject("Bot");
    s.engine().DontDestroyOnLoad(object);
    bot = &s.engine().AddComponent<game::BotPlayer>(object);
    bot->printResults = false;
  }
  int outcomes = 0;
  const std::vector<std::string> levels = ShippedLevels();
  const long levelFrames = std::lround(o.levelSeconds * 60.0);
  const auto totalFrames = static_cast<std::uint64_t>(o.minutes * 60.0 * 60.0);
  std::size_t firstHeap = 0;
  std::size_t firstResident = 0;
  std::size_t lastHeap = 0;
  std::size_t lastResident = 0;
  int passes = 0;
  while (s.frames() < totalFrames) {
    for (const std::string& level : levels) {
      s.GoTo(level);
      for (long i = 0; i < levelFrames; ++i) {
        if (bot == nullptr) player.Frame(s.engine(), s.input());
        s.Frame();
        if (bot != nullptr && bot->levelOver()) {
          ++outcomes;
          break;
        }
      }
      player.LetGo(s.input());
    }
    s.GoTo("MainMenu");
    s.Frames(60);
    ++passes;
    lastHeap = soak::HeapBytes();
    lastResident = soak::ResidentBytes();
    if (passes == 1) {
      firstHeap = lastHeap;
      firstResident = lastResident;
    }
    std::printf("soak: pass %d: %zu levels, %llu frames, heap %.2f MB, resident %.1f MB\n", passes, levels.size(),
                static_cast<unsigned long long>(s.frames()), Megabytes(lastHeap), Megabytes(lastResident));
    std::fflush(stdout);
  }
  const long growthKb = (static_cast<long>(lastHeap) - static_cast<long>(firstHeap)) / 1024;
  std::printf(
      "soak: %d passes, %llu frames (%.1f minutes of game time), played by %s (%d levels to their outcome), %d "
      "errors, %d positions not finite; heap after the first pass %+ld KB, resident %+.1f MB\n",
      passes, static_cast<unsigned long long>(s.frames()), static_cast<double>(s.frames()) / 3600.0,
      bot != nullptr ? "the bot" : "random keys", outcomes, s.errors(), s.notFinite(), growthKb,
      Megabytes(lastResident) - Megabytes(firstResident));
  const bool flat = passes < 2 || growthKb <= o.maxGrowthKb;
  if (!flat) std::fprintf(stderr, "soak: the heap grew by %ld KB after the first pass\n", growthKb);
  return s.errors() == 0 && s.notFinite() == 0 && flat ? 0 : 1;
}

// Resizes the window, if there is one, to 1x1 and back now and then; counts the shrinks.
int MaybeResize(std::uint64_t frame) {
  SDL_Window* window = SDL_GetWindowFromID(1);
  if (window == nullptr) return 0;
  if (frame % 997 == 30) SDL_SetWindowSize(window, 1280, 720);
  if (frame % 997 != 0) return 0;
  SDL_SetWindowSize(window, 1, 1);
  return 1;
}

// Anything at once, then the way back to the main menu through its buttons.
int Hostile(Session& s, const Options& o) {
  soak::RandomPlayer player(o.seed, true);
  s.GoTo("MainMenu");
  int shrinks = 0;
  for (long i = 0; i < o.hostileFrames; ++i) {
    player.Frame(s.engine(), s.input());
    shrinks += MaybeResize(s.frames());
    s.Frame();
  }
  player.LetGo(s.input());
  s.Frames(5);
  if (SDL_Window* window = SDL_GetWindowFromID(1)) SDL_SetWindowSize(window, 1280, 720);
  const std::string endedIn = s.engine().activeScene();
  // Back: the menu's own way out where one is offered, else Escape for the pause menu.
  bool reached = false;
  for (int attempt = 0; attempt < 20 && !reached; ++attempt) {
    s.Frames(90);
    if (s.engine().activeScene() == "MainMenu") {
      // The menu is there and works: one of its buttons can be pressed.
      for (eng::GameObject* o : s.engine().objects()) reached = reached || Session::Pressable(*o);
      if (reached) break;
    }
    if (eng::GameObject* back = s.PressableButton<game::ExitMainMenuButton>()) {
      s.Tap(*back);
      continue;
    }
    eng::InputEvent e;
    e.device = eng::InputDevice::Key;
    e.key = eng::Key::Escape;
    s.input().Inject(e);
    e.action = eng::InputAction::Up;
    s.input().Inject(e);
  }
  std::printf(
      "hostile: %llu frames, %llu input events, %d shrinks of the window to 1x1, ended in '%s', main menu %s; %d "
      "errors, %d positions not finite\n",
      static_cast<unsigned long long>(s.frames()), static_cast<unsigned long long>(player.events()), shrinks,
      endedIn.c_str(),
      reached ? "reached through its buttons" : "NOT reached", s.errors(), s.notFinite());
  return reached && s.errors() == 0 && s.notFinite() == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!Parse(argc, argv, options)) return 2;
  std::string pattern = (fs::temp_directory_path() / "ridgerun-soak-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) return 1;
  int status = 1;
  {
    Session session(options, pattern);
    if (session.started()) status = options.hostileFrames > 0 ? Hostile(session, options) : Soak(session, options);
  }
  std::error_code ec;
  fs::remove_all(pattern, ec);
  return status;
}
