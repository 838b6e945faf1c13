/*
 * Carries a run from parsed options to a process status. RunApplication builds the config, creates
 * the engine, starts it, runs frames until something asks to stop, writes the outputs, and lets
 * the engine go before SDL shuts down. StartApplication and FinishApplication expose the two ends
 * to callers that drive frames themselves. Faults travel as text in `error`, and RunApplication
 * prints what the log has not given already. StartUp depends on its order: types, then modules,
 * then the first scene, then the scene of --scene.
 */
#include "engine/app/application.h"

#include <SDL.h>

#include <optional>
#include <cstdio>

#include "engine/app/engine_modules.h"
#include "engine/app/frame_pacer.h"
#include "engine/app/profile_file.h"
#include "engine/audio/audio_system.h"
#include "engine/content/content_error.h"
#include "engine/content/state_dump.h"
#include "engine/core/engine.h"
#include "engine/core/notices.h"
#include "engine/core/startup_error.h"
#include "engine/input/input.h"
#include "engine/platform/files.h"
#include "engine/platform/heap_return.h"
#include "engine/platform/stop_signal.h"
#include "engine/platform/system_language.h"
#include "engine/render/render_system.h"
#include "engine/storage/key_value_store.h"
#include "engine/ui/ui_system.h"

namespace eng {

namespace {
constexpr float kHeadlessStep = 1.0f / 60.0f;
// After a 2 s stall the game sees a step of 0.1 s. Below 10 frames a second it therefore runs
// slower than real time rather than taking huge steps.
constexpr float kLongestFrame = 0.1f;

bool IsContentRoot(const std::string& dir) { return platform::FileExists(dir + "/project.json"); }

// A --data-dir that cannot be made stops the run; the user's own data folder that cannot be
// made gives a `warning` and a run that saves nothing, not a store in whatever folder it started in.
EngineConfig MakeConfig(const AppOptions& options, std::string& error, std::string& warning) {
  EngineConfig config;
  config.seed = options.seed;
  config.headless = options.headless;
  config.contentRoot = FindContentRoot(options.contentRoot);
  // Only noted here: the rest of the config is still filled in, and a data folder error below
  // replaces this text. The caller tests `error` once, at the end.
  if (config.contentRoot.empty()) error = "cannot find the content folder (give it with --content DIR)";
  config.dataDir = options.dataDir.empty() ? platform::PreferencePath() : options.dataDir;
  if (!config.dataDir.empty() && config.dataDir.back() == '/') config.dataDir.pop_back();
  // The text for an empty path, where the test below stops before MakeDirectories could say
  // anything.
  std::string dirError = "the user has no home folder (HOME)";
  if (config.dataDir.empty() || !platform::MakeDirectories(config.dataDir, dirError)) {
    if (!options.dataDir.empty()) {
      error = dirError;
    } else {
      warning = "store: " + dirError + "; progress of this run will not be saved";
      config.dataDir.clear();
    }
  }
  config.language = options.lang.empty() ? platform::SystemLanguage() : options.lang;
  // Keeps a language asked for with --lang apart from one that was merely detected.
  config.languageGiven = !options.lang.empty();
  return config;
}

void RunFrames(Engine& engine, const AppOptions& options) {
  std::uint64_t frames = 0;
  Uint64 last = SDL_GetPerformanceCounter();
  const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
  FramePacer pacer;
  // Asked before and after each frame. With --frames 3 it turns true once three frames are
  // counted, and --frames 0 runs none; without the option only a quit request or a signal ends the
  // loop.
  auto over = [&] {
    return engine.quitRequested() || platform::StopSignal() != 0 || (options.frames && frames >= *options.frames);
  };
  while (!over()) {
    float step = kHeadlessStep;
    if (!options.headless) {
      Uint64 now = SDL_GetPerformanceCounter();
      // Measured from the top of the last turn to the top of this one, so it includes the pacer's
      // sleep. With 10,000,000 ticks a second, 200,000 ticks give 0.02 s.
      step = static_cast<float>((now - last) / ticksPerSecond);
      last = now;
      // `last` has moved on already, so the time cut off is dropped, not owed to the next frame: a
      // gap of 0.25 s loses 0.15 s.
      if (step > kLongestFrame) step = kLongestFrame;
    }
    engine.RunFrame(step);
    ++frames;
    // No wait after the last frame: nothing follows it on the screen.
    if (!over() && !options.headless && engine.display().vSyncCount == 0) pacer.Wait(engine.display().targetFrameRate);
  }
}
}  // namespace

// A given folder without project.json yields an empty result, with no fallback, so a mistyped
// option is reported instead of quietly running other content.
std::string FindContentRoot(const std::string& option) {
  if (!option.empty()) return IsContentRoot(option) ? option : std::string();
  if (char* base = SDL_GetBasePath()) {
    std::string dir = base;
    SDL_free(base);
    // SDL's base path ends with a separator, so the names join on directly. An executable in
    // /game/build/bin/ finds /game/content through the last of the three.
    for (const char* rel : {"content", "../content", "../../content"}) {
      if (IsContentRoot(dir + rel)) return dir + rel;
    }
  }
  if (IsContentRoot(RIDGERUN_SOURCE_CONTENT)) return RIDGERUN_SOURCE_CONTENT;
  return {};
}

namespace {
// `logged` tells whether the log has given the error already.
bool StartUp(Engine& engine, const AppOptions& options, const GameHooks& hooks, std::string& error, bool& logged) {
  logged = false;
  try {
    RegisterEngineTypes(engine.types());
    if (hooks.registerTypes) hooks.registerTypes(engine.types());
    // The hook may change this copy, which reaches the modules and afterModules. The --scene load
    // below, the frame loop and the final outputs still read the caller's options.
    AppOptions adjusted = options;
    if (hooks.beforeModules) hooks.beforeModules(engine, adjusted);
    InstallEngineModules(engine, adjusted);
    // Must follow InstallEngineModules, which creates the UI system this looks up.
    if (hooks.windowInsets)
      if (auto* ui = engine.system<UiSystem>()) ui->SetInsetsSource(hooks.windowInsets);
    if (hooks.afterModules) hooks.afterModules(engine, adjusted);
    // Last to hear of a load: by then every area has let go of what the scene before held.
    engine.Listen<SceneLoaded>([](SceneLoaded&) { platform::ReturnFreeHeap(); });
  } catch (const StartupError& e) {
    error = e.what();
    return false;
  } catch (const ContentError& e) {
    error = e.what();
    return false;
  }
  // The engine's log gives a refused scene itself.
  if (!engine.LoadSceneNow(hooks.firstScene, &error, hooks.firstSceneHolds)) {
    logged = true;
    return false;
  }
  // Runs whether or not --scene is given, as the first scene is loaded either way. A refusal here
  // leaves `logged` false, so RunApplication prints it.
  if (hooks.started && !hooks.started(engine, error)) return false;
  if (!options.scene.empty() && !engine.LoadSceneNow(options.scene, &error)) {
    logged = true;
    return false;
  }
  // Open already when a scene's pictures were decoding; not, when no scene showed one.
  try {
    if (auto* render = engine.system<RenderSystem>()) render->OpenScreen(engine);
  } catch (const StartupError& e) {
    error = e.what();
    return false;
  }
  return true;
}

}  // namespace

bool StartApplication(Engine& engine, const AppOptions& options, const GameHooks& hooks, std::string& error) {
  bool logged = false;
  return StartUp(engine, options, hooks, error, logged);
}

// Needs the engine still alive. A failed output does not stop the later ones; if several fail,
// `error` holds the last message.
bool FinishApplication(Engine& engine, const AppOptions& options, std::string& error) {
  bool ok = true;
  if (!options.dumpState.empty()) {
    std::string why;
    if (!platform::WriteUserFile(options.dumpState, DumpState(engine).dump(2) + "\n", why)) {
      error = "cannot write the state dump: " + why;
      ok = false;
    }
  }
  if (!options.screenshot.empty()) {
    // Stands when the call fails without giving a reason of its own.
    std::string why = "no drawing subsystem is installed";
    if (!engine.WriteScreenshot(options.screenshot, why)) {
      error = "cannot write the screenshot " + options.screenshot + ": " + why;
      ok = false;
    }
  }
  if (!options.audioOut.empty()) {
    std::string why = "nothing captured the sound";
    const AudioSystem* audio = engine.system<AudioSystem>();
    // The null tests come first, so without a capture nothing is written and `why` keeps its
    // preset text.
    if (audio == nullptr || audio->capture() == nullptr ||
        !platform::WriteUserFile(options.audioOut, audio->capture()->Wav(), why)) {
      error = "cannot write the sound " + options.audioOut + ": " + why;
      ok = false;
    }
  }
  if (auto* input = engine.system<Input>()) {
    std::string why;
    if (!input->FlushRecording(why, true)) {
      error = "cannot write the input recording: " + why;
      ok = false;
    }
  }
  // Reached even when an output failed, so the player's progress does not depend on them.
  engine.store().Flush();
  return ok;
}

int RunApplication(const AppOptions& options, const GameHooks& hooks) {
  platform::ReturnLargeBlocksWhenFreed();
  std::string error;
  std::string warning;
  EngineConfig config = MakeConfig(options, error, warning);
  if (!error.empty()) {
    std::fprintf(stderr, "ridgerun: %s\n", error.c_str());
    return 1;
  }
  int status = 0;
  {
    // Lives in an inner scope so that its destructor runs while SDL is still up.
    std::unique_ptr<Engine> engine;
    try {
      engine = CreateEngine(config);
    } catch (const ContentError& e) {
      std::fprintf(stderr, "ridgerun: %s\n", e.what());
      return 1;
    }
    // Held back until now because the log belongs to the engine.
    if (!warning.empty()) engine->log().Warning(warning);
    bool logged = false;
    if (!StartUp(*engine, options, hooks, error, logged)) {
      // Said once: a content error told twice reads as two faults.
      if (!logged) std::fprintf(stderr, "ridgerun: %s\n", error.c_str());
      return 1;
    }
    // After start-up: the video system, once up, would take Ctrl+C for a quit event of its own.
    platform::CatchStopSignals();
    // Declared before `profile`, which writes into it, and so destroyed after it.
    ProfileFile profileFile;
    std::optional<FrameProfile> profile;
    if (!options.profile.empty()) {
      if (!profileFile.Open(options.profile, error)) {
        std::fprintf(stderr, "ridgerun: cannot write the frame profile: %s\n", error.c_str());
        return 1;
      }
      profile.emplace(profileFile);
      engine->SetProfile(&*profile);
    }
    RunFrames(*engine, options);
    // Detached before the file closes, so the engine cannot send it another line.
    engine->SetProfile(nullptr);
    if (profile && !profileFile.Close(error)) {
      std::fprintf(stderr, "ridgerun: %s\n", error.c_str());
      status = 1;
    }
    if (!FinishApplication(*engine, options, error)) {
      std::fprintf(stderr, "ridgerun: %s\n", error.c_str());
      status = 1;
    }
    // A failed output (1) outranks the engine's own status, which outranks a signal. With both of
    // those at 0, SIGTERM (15) gives 143.
    if (status == 0) status = engine->exitStatus();
    // Cut short: the outputs are whole, but the caller learns the run did not end by itself.
    if (int signal = platform::StopSignal(); signal != 0 && status == 0) status = 128 + signal;
  }
  SDL_Quit();
  return status;
}

}  // namespace eng
