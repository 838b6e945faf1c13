// The shipped result screen's stars burst into golden sparks as they light: test_level won by its
// recorded run, drawn, on the 16:9 frame and on a 20:9 phone. The sparks are the UI's to draw,
// about their star, and gone again once the burst is over.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/application.h"
#include "engine/core/engine.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/register_types.h"
#include "game/score/score_system.h"
#include "game/score/win_canvas_controller.h"
#include "support/shipped_game.h"
#include "support/temp_dir.h"

namespace {

// The level's won screen, switched off until the level is won.
eng::GameObject* WonCanvas(eng::Engine& engine) {
  for (eng::GameObject* o : engine.objects())
    if (o->name == "WonCanvas") return o;
  return nullptr;
}

// test_level drawn, on 16:9 with its recorded winning run, on a phone with no input.
std::unique_ptr<eng::Engine> StartTestLevel(const std::string& dataDir, bool phone) {
  eng::AppOptions options;
  options.pixels = true;
  options.phone = phone;
  options.scene = "test_level";
  if (!phone) options.inputScript = std::string(RIDGERUN_SOURCE_CONTENT) + "/scripts/test_level_full_run.txt";
  return testing_support::StartShippedGame(dataDir, options);
}

struct Pixels {
  std::vector<std::uint32_t> at;
  std::vector<bool> warm;
};

// A spark is warm gold; the panel, the dim and the level behind are not.
bool Warm(std::uint32_t p) {
  const int r = static_cast<int>((p >> 16) & 255), g = static_cast<int>((p >> 8) & 255), b = static_cast<int>(p & 255);
  return r > 150 && g > 90 && r - b > 80;
}

// The ring about a star that its sparks fly into: its rectangle grown by `reach`, less the
// stars themselves, less what lies above their tops (the count's text, which changes each step).
struct Ring {
  std::vector<eng::Rect> stars;
  eng::Rect around;
  bool Holds(int x, int y) const {
    const float fx = static_cast<float>(x) + 0.5f, fy = static_cast<float>(y) + 0.5f;
    if (!around.Contains({fx, fy}) || fy < stars.front().y - 12.0f) return false;
    for (const eng::Rect& s : stars)
      if (s.Contains({fx, fy})) return false;
    return true;
  }
};

Pixels Read(eng::RenderSystem& render, const Ring& ring) {
  Pixels out;
  for (int y = static_cast<int>(ring.around.y); y < static_cast<int>(ring.around.y + ring.around.h); ++y)
    for (int x = static_cast<int>(ring.around.x); x < static_cast<int>(ring.around.x + ring.around.w); ++x) {
      if (!ring.Holds(x, y)) continue;
      const std::uint32_t p = render.screen().PixelAt(x, y);
      out.at.push_back(p);
      out.warm.push_back(Warm(p));
    }
  return out;
}

class ResultSparkle : public testing::TestWithParam<bool> {};

TEST_P(ResultSparkle, ALitStarBurstsIntoSparksDrawnAboutIt) {
  testing_support::TempDir dir;
  auto engine = StartTestLevel(dir.File("data"), GetParam());
  ASSERT_NE(engine, nullptr);
  eng::GameObject* won = WonCanvas(*engine);
  ASSERT_NE(won, nullptr);
  auto* screen = won->GetComponent<game::WinCanvasController>();
  ASSERT_NE(screen, nullptr);
  eng::Image* brass = screen->_star_brass.get();
  ASSERT_NE(brass, nullptr);
  auto* sparkle = brass->gameObject().GetComponentInChildren<eng::ParticleSystem>();
  ASSERT_NE(sparkle, nullptr) << "the shipped brass star carries no emitter";
  auto& render = *engine->system<eng::RenderSystem>();

  // 16:9: the level won by its recorded run. The phone's wider view changes the fight, so there
  // the won screen is brought up over the running level with all its points earned.
  if (!GetParam()) {
    ASSERT_GT(testing_support::RunUntil(*engine, testing_support::WonScreenShows, 1200), 0) << "the run no longer wins";
  } else {
    testing_support::RunFrames(*engine, 30);
    auto* score = game::ScoreSystem::Instance.get();
    ASSERT_NE(score, nullptr);
    score->score = score->score_in_scene;
    won->SetActive(true);
  }
  Ring ring;
  for (eng::Image* star : {brass, screen->_star_silver.get(), screen->_star_gold.get()})
    ring.stars.push_back(eng::RectOf(star->gameObject()));
  const eng::Rect& b = ring.stars.front();
  constexpr float kReach = 70.0f;
  ring.around = {b.x - kReach, b.y - kReach, b.w + 2.0f * kReach, b.h + 2.0f * kReach};
  Pixels before;
  ASSERT_GT(testing_support::RunUntil(
                *engine, [&](eng::Engine&) { return screen->brass; }, 600,
                [&](eng::Engine&) { before = Read(render, ring); }),
            0)
      << "the brass star never lit";
  ASSERT_FALSE(before.at.empty());
  EXPECT_TRUE(sparkle->isPlaying());
  EXPECT_TRUE(sparkle->drawnOverWorld()) << "particles on a canvas are the UI's to draw, not the cameras'";

  // A fifth of a second on, the sparks have flown out of the star into the ring.
  testing_support::RunFrames(*engine, 12);
  EXPECT_GT(sparkle->particleCount(), 0);
  const Pixels during = Read(render, ring);
  int sparks = 0;
  for (std::size_t i = 0; i < during.at.size(); ++i) sparks += during.warm[i] && !before.warm[i];
  EXPECT_GE(sparks, 40) << "warm pixels about the lit star";

  // The burst is short: a second and a half later it is over and the ring is as it was.
  testing_support::RunFrames(*engine, 90);
  EXPECT_EQ(sparkle->particleCount(), 0);
  EXPECT_FALSE(sparkle->isPlaying());
  const Pixels after = Read(render, ring);
  int warmAfter = 0;
  for (std::size_t i = 0; i < after.at.size(); ++i) warmAfter += after.warm[i] && !before.warm[i];
  EXPECT_EQ(warmAfter, 0) << "sparks left behind";
}

INSTANTIATE_TEST_SUITE_P(Shipped, ResultSparkle, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "phone" : "widescreen"; });

}  // namespace
