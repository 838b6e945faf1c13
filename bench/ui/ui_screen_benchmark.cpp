// A frame of a UI screen with pixels (1280x720 on the software renderer), as the shipped game
// shows it headless: test_level's result screen (won, after the count; won_sparkle, as the brass
// star lights and bursts into sparks), its "stage failed" screen, the pause pop-up over the still
// level, the Finish screen and the main menu. Each is reached by the input a player would give,
// then measured two ways:
//   drawn:     every frame drawn, as when what lies under the screen moves: the screen's cost;
//   as_played: frames whose pixels did not change are not drawn again, as the game runs.
// Counters: ui_ms, the UI's pixels in a drawn frame (mean of the measured frames' draw.ui);
// world_ms, the world's (draw.world); drawn_share, the share of measured frames drawn.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/engine.h"
#include "engine/core/frame_profile.h"
#include "engine/input/input.h"
#include "engine/input/input_script.h"
#include "engine/render/render_system.h"
#include "support/alloc_counter.h"
#include "support/shipped_level.h"

namespace {

constexpr float kStep = 1.0f / 60.0f;

struct UiScreen {
  const char* name;
  const char* scene;
  const char* script;  // the input that brings the screen up, as a script's text
  std::uint64_t upAt;  // a frame by which it is up and settled
  int frames = 600;    // measured from there on
};

// From content/scripts/test_level_full_run.txt and test_level_pit.txt.
const char* const kWinRun =
    "30 key down Right\n70 key down Space\n76 key up Space\n90 key down LeftCtrl\n"
    "212 key up LeftCtrl\n560 key up Right\n";
const char* const kPitRun = "30 key down Left\n200 key up Left\n";
const char* const kPause = "30 key down Right\n80 key up Right\n90 key down Escape\n91 key up Escape\n";

const UiScreen kScreens[] = {
    // The won screen while its count lights the brass star: its burst of sparks, a second long.
    {"won_sparkle", "test_level", kWinRun, 450, 60},
    {"won", "test_level", kWinRun, 900}, {"failed", "test_level", kPitRun, 400}, {"pause", "test_level", kPause, 150},
    {"finish", "Finish", "", 60},        {"menu", "MainMenu", "", 60},
};

// Sums the UI's and the world's pixel sections and counts the frames that drew.
class DrawSink : public eng::ProfileSink {
 public:
  void Write(std::string_view line) override {
    const double ui = Field(line, "\"draw.ui\": ");
    const double world = Field(line, "\"draw.world\": ");
    ++frames;
    // A frame left undrawn still times its (empty) sections: a few microseconds.
    if (ui + world < 50.0) return;
    ++drawn;
    uiUs += ui;
    worldUs += world;
  }
  double uiUs = 0.0, worldUs = 0.0;
  std::uint64_t frames = 0, drawn = 0;

 private:
  static double Field(std::string_view line, std::string_view key) {
    const std::size_t at = line.find(key);
    if (at == std::string_view::npos) return 0.0;
    return std::strtod(line.data() + at + key.size(), nullptr);
  }
};

void BM_UiScreenFrame(benchmark::State& state, const UiScreen& screen, bool everyFrame) {
  std::string error;
  std::unique_ptr<eng::Engine> owned = bench_support::StartShippedScene(screen.scene, true, error);
  if (!owned) {
    state.SkipWithError(error.c_str());
    return;
  }
  eng::Engine& engine = *owned;
  auto* render = engine.system<eng::RenderSystem>();
  // The script counts frames from the scene's start, as a run with --scene does.
  const std::uint64_t start = engine.time().frameCount;
  std::vector<eng::InputEvent> events = eng::ParseInputScript(screen.script, screen.name);
  for (auto& e : events) e.frame += start;
  engine.system<eng::Input>()->Play(std::move(events));
  while (engine.time().frameCount < start + screen.upAt) engine.RunFrame(kStep);
  render->SetSkipUnchangedFrames(!everyFrame);

  DrawSink sink;
  eng::FrameProfile profile(sink);
  engine.SetProfile(&profile);
  const std::uint64_t before = alloc_counter::NewCalls();
  for (auto _ : state) engine.RunFrame(kStep);
  engine.SetProfile(nullptr);
  const double drawn = static_cast<double>(sink.drawn);
  state.counters["ui_ms"] = drawn > 0.0 ? sink.uiUs / drawn / 1000.0 : 0.0;
  state.counters["world_ms"] = drawn > 0.0 ? sink.worldUs / drawn / 1000.0 : 0.0;
  state.counters["drawn_share"] = sink.frames > 0 ? drawn / static_cast<double>(sink.frames) : 0.0;
  state.counters["allocs_per_frame"] =
      static_cast<double>(alloc_counter::NewCalls() - before) / static_cast<double>(state.iterations());
}

const bool kRegistered = [] {
  for (const UiScreen& screen : kScreens)
    for (const bool every : {true, false}) {
      const std::string name = std::string("BM_UiScreenFrame/") + screen.name + (every ? "/drawn" : "/as_played");
      benchmark::RegisterBenchmark(name.c_str(), BM_UiScreenFrame, screen, every)
          ->Iterations(screen.frames)
          ->Unit(benchmark::kMillisecond);
    }
  return true;
}();

}  // namespace

BENCHMARK_MAIN();
