// The shipped levels played by their recorded winning runs take nothing from the heap once warm:
// every frame after the first 300 (which fill the pools, run the start steps and warm the caches)
// to a second after the result screen is up, the frame the level is won among them. Frames that
// make objects (a bomb cloned from its template) are left out: making an object takes from the
// heap by design. Each run starts from an empty store, so the win is the level's first.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <sstream>
#include <string>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/input/input_script.h"
#include "engine/render/atlas_library.h"
#include "engine/render/render_system.h"
#include "game/core/scene_controller.h"
#include "game/player/character.h"
#include "support/alloc_counter.h"
#include "support/shipped_level.h"
#include "support/warm_heap_calls.h"

namespace {

constexpr float kStep = 1.0f / 60.0f;
constexpr std::uint64_t kWarmFrames = 300;

struct Played {
  bench_support::WarmHeapCalls heap;
  bool won = false;
  // Pictures decoded in frames that make no object, the first 300 among them (a sheet or tileset
  // first decoded when it comes into view), and the first such frame.
  int lateDecodes = 0;
  std::uint64_t firstLateDecode = 0;
};

// How many times the loaded sheets were decoded for textures.
int Decodes(eng::Engine& engine) {
  int decodes = 0;
  for (const eng::TextureAtlas* sheet : engine.system<eng::RenderSystem>()->atlases().loaded()) decodes += sheet->decodes();
  return decodes;
}

// Plays `level` by its winning run for at most `frames` frames, or until a second after the
// outcome. `before` may add to the level once it is loaded.
template <class Before>
Played Play(const std::string& level, const char* language, bool pixels, std::uint64_t frames, Before before) {
  Played played;
  std::string error;
  auto engine = bench_support::StartShippedScene(nullptr, pixels, error, language);
  if (!engine || !engine->LoadSceneNow(level, &error)) {
    ADD_FAILURE() << level << ": " << error;
    return played;
  }
  before(*engine);
  engine->system<eng::Input>()->Play(
      eng::LoadInputScript(std::string(RIDGERUN_SOURCE_CONTENT) + "/scripts/win_" + level + ".txt"));
  double outcomeAt = -1.0;
  while (engine->time().frameCount < frames) {
    const int decodes = Decodes(*engine);
    const std::size_t objects = engine->objects().size();
    if (engine->time().frameCount < kWarmFrames) {
      engine->RunFrame(kStep);
    } else {
      played.heap.Frame(*engine, kStep);
    }
    if (Decodes(*engine) != decodes && engine->objects().size() == objects) {
      if (played.lateDecodes == 0) played.firstLateDecode = engine->time().frameCount;
      played.lateDecodes += Decodes(*engine) - decodes;
    }
    game::SceneController* scene = game::SceneController::Instance.get();
    if (outcomeAt < 0.0 && scene != nullptr && scene->hasOutcome()) {
      outcomeAt = engine->time().time;
      auto* hero = engine->FindFirst<game::Character>();
      played.won = hero != nullptr && !hero->dead;
    }
    if (outcomeAt >= 0.0 && engine->time().time - outcomeAt > game::SceneController::kOutcomeDelay + 1.0) break;
  }
  return played;
}

std::string Where(const bench_support::WarmHeapCalls& heap) {
  std::ostringstream out;
  out << heap.calls << " heap calls in " << heap.framesAllocating << " of " << heap.frames << " warm frames:";
  for (std::uint64_t i = 0; i < heap.framesAllocating && i < heap.kKept; ++i) {
    out << " frame " << heap.frameAt[i] << " (" << heap.callsAt[i] << ")";
  }
  out << "; ALLOC_TRACE=1 prints their call stacks";
  return out.str();
}

struct LevelRun {
  std::string level;
  const char* language;
  bool pixels;
};

void PrintTo(const LevelRun& r, std::ostream* os) {
  *os << r.level << " (" << r.language << (r.pixels ? ", pixels)" : ")");
}

class LevelWarmFrames : public testing::TestWithParam<LevelRun> {};

TEST_P(LevelWarmFrames, TakeNothingFromTheHeap) {
  const LevelRun& run = GetParam();
  const Played played = Play(run.level, run.language, run.pixels, 12000, [](eng::Engine&) {});
  EXPECT_TRUE(played.won) << "the recorded run no longer wins " << run.level;
  EXPECT_GT(played.heap.frames, 1000u);
  EXPECT_EQ(played.heap.calls, 0u) << Where(played.heap);
  EXPECT_EQ(played.lateDecodes, 0) << "pictures decoded after the load, the first in frame " << played.firstLateDecode;
}

std::vector<LevelRun> Runs() {
  std::vector<LevelRun> runs;
  for (const std::string& level : bench_support::ShippedLevels()) runs.push_back({level, "en", false});
  // The Russian texts are longer than a short string's room: the result line shows them as they are.
  runs.push_back({"level_01", "ru", false});
  // Drawn, a run takes ten times as long: a few levels that between them show every kind of
  // picture (the three tilesets, pooled bullets drawn mirrored, bombs, both banners, the result
  // screen in both languages).
  for (const char* level : {"level_01", "level_04", "level_06", "level_08"}) runs.push_back({level, "en", true});
  runs.push_back({"level_01", "ru", true});
  return runs;
}

INSTANTIATE_TEST_SUITE_P(Shipped, LevelWarmFrames, testing::ValuesIn(Runs()),
                         [](const testing::TestParamInfo<LevelRun>& info) {
                           return info.param.level + "_" + info.param.language + (info.param.pixels ? "_pixels" : "");
                         });

// A component that takes from the heap in one frame, as a fault would.
class TakesFromTheHeapOnce : public eng::Component {
 public:
  std::uint64_t at = 0;
  void Update() override {
    if (engine().time().frameCount == at) kept_ = std::make_unique<int>(1);
  }

 private:
  std::unique_ptr<int> kept_;
};

TEST(LevelWarmFramesCheck, SeesOneHeapCallInAWarmFrame) {
  ASSERT_GT(alloc_counter::NewCalls(), 0u) << "the counter sees allocations";
  std::uint64_t at = 0;
  const Played played = Play("level_01", "en", false, 420, [&](eng::Engine& engine) {
    auto& taker = engine.FindFirst<game::Character>()->gameObject().AddComponent<TakesFromTheHeapOnce>();
    taker.at = at = 400;
  });
  EXPECT_EQ(played.heap.calls, 1u) << Where(played.heap);
  ASSERT_EQ(played.heap.framesAllocating, 1u);
  EXPECT_NEAR(static_cast<double>(played.heap.frameAt[0]), static_cast<double>(at), 1.0);
}

}  // namespace
