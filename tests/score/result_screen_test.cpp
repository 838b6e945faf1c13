#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/render/particle_system.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/score/score_system.h"
#include "game/score/win_canvas_controller.h"
#include "support/temp_dir.h"
#include "support/test_engine.h"

namespace {

using game::WinCanvasController;

// Hears the screen's two events; notes at which step each star lit.
class Ear : public eng::Component {
 public:
  int steps = 0;
  std::vector<int> starsAt;
  void Step() { ++steps; }
  void Star() { starsAt.push_back(steps); }
};

struct Result {
  const char* name;
  int score, inScene;
  std::string text;          // shown at the end
  std::vector<int> starsAt;  // the step at which brass, silver and gold lit
  int steps;
};

class ResultScreen : public ::testing::TestWithParam<Result> {
 protected:
  void SetUp() override {
    dir.Write("project.json", "{}");
    engine = testing_support::MakeEngine(dir.path());
    system = &engine->CreateObject("Score").AddComponent<game::ScoreSystem>();
    system->_scoreSettings = &settings;
    canvas = &engine->CreateObject("WonCanvas");
    canvas->SetActive(false);
    screen = &canvas->AddComponent<WinCanvasController>();
    screen->rate = 0.02f;
    screen->color_on = {1.0f, 0.9f, 0.2f, 1.0f};
    eng::GameObject& count = engine->CreateObject("Count", canvas);
    screen->_text = &count.AddComponent<eng::Text>();
    screen->_text->text = "content";
    for (const char* star : {"Brass", "Silver", "Gold"}) {
      eng::GameObject& o = engine->CreateObject(star, canvas);
      images.push_back(&o.AddComponent<eng::Image>());
      images.back()->color = unlit;
      eng::GameObject& spark = engine->CreateObject("Sparkle", &o);
      sparkles.push_back(&spark.AddComponent<eng::ParticleSystem>());
      sparkles.back()->playOnAwake = false;
    }
    screen->_star_brass = images[0];
    screen->_star_silver = images[1];
    screen->_star_gold = images[2];
    ear = &engine->CreateObject("Ear").AddComponent<Ear>();
    WinCanvasController::SubscribeCountScore(WinCanvasController::CountScoreHandler::Of<&Ear::Step>(ear));
    WinCanvasController::SubscribeOpenScore(WinCanvasController::OpenScoreHandler::Of<&Ear::Star>(ear));
  }
  void TearDown() override {
    WinCanvasController::UnsubscribeCountScore(WinCanvasController::CountScoreHandler::Of<&Ear::Step>(ear));
    WinCanvasController::UnsubscribeOpenScore(WinCanvasController::OpenScoreHandler::Of<&Ear::Star>(ear));
    engine.reset();
  }

  testing_support::TempDir dir;
  std::unique_ptr<eng::Engine> engine;
  game::ScoreSettings settings;
  game::ScoreSystem* system = nullptr;
  eng::GameObject* canvas = nullptr;
  WinCanvasController* screen = nullptr;
  std::vector<eng::Image*> images;
  std::vector<eng::ParticleSystem*> sparkles;
  Ear* ear = nullptr;
  const eng::Color unlit{0.2f, 0.2f, 0.2f, 0.8f};
};

TEST_P(ResultScreen, CountsToThePercentageAndLightsStarsAtTheirMarks) {
  const Result& r = GetParam();
  system->score = r.score;
  system->score_in_scene = r.inScene;
  testing_support::RunFrames(*engine, 1);
  canvas->SetActive(true);
  EXPECT_EQ(ear->steps, 0) << "the first wait comes before the first step";
  // A step waits 0.02 s: two frames of 1/60 s.
  testing_support::RunFrames(*engine, 2 * r.steps + 10);

  EXPECT_EQ(screen->_text->text, r.text);
  EXPECT_EQ(ear->steps, r.steps);
  EXPECT_EQ(ear->starsAt, r.starsAt);
  const bool lit[] = {screen->brass, screen->silver, screen->gold};
  for (std::size_t i = 0; i < 3; ++i) {
    const bool want = i < r.starsAt.size();
    EXPECT_EQ(lit[i], want) << "star " << i;
    const eng::Color c = images[i]->color;
    const eng::Color expected = want ? screen->color_on : unlit;
    EXPECT_FLOAT_EQ(c.g, expected.g) << "star " << i;
    EXPECT_EQ(sparkles[i]->isPlaying(), want) << "star " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Score, ResultScreen,
    ::testing::Values(Result{"NothingEarned", 0, 3, "content", {}, 0},
                      Result{"OneOfThree", 1, 3, "34 / 100 %", {34}, 34},
                      Result{"TwoOfThree", 2, 3, "67 / 100 %", {34, 67}, 67},
                      Result{"All", 3, 3, "100 / 100 %", {34, 67, 100}, 100},
                      Result{"NearlyAll", 199, 200, "100 / 100 %", {34, 67, 100}, 100},
                      Result{"MoreThanTheLevelHeld", 5, 4, "125 / 100 %", {34, 67, 100}, 125},
                      Result{"FiftySeven", 57, 100, "57 / 100 %", {34}, 57},
                      Result{"HalfAPoint", 503, 1000, "51 / 100 %", {34}, 51},
                      // Nothing to miss: full marks in one step, every star with its sound.
                      Result{"ALevelThatHoldsNothing", 0, 0, "100 / 100 %", {1, 1, 1}, 1},
                      Result{"KillsWithoutMarkers", 40, 0, "100 / 100 %", {1, 1, 1}, 1}),
    [](const ::testing::TestParamInfo<Result>& info) { return std::string(info.param.name); });

TEST_F(ResultScreen, APauseHoldsTheCount) {
  system->score = 1;
  system->score_in_scene = 1;
  canvas->SetActive(true);
  testing_support::RunFrames(*engine, 10);
  const int steps = ear->steps;
  ASSERT_GT(steps, 0);
  engine->time().timeScale = 0.0f;
  testing_support::RunFrames(*engine, 60);
  EXPECT_EQ(ear->steps, steps);
}

}  // namespace
