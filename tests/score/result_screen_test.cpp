#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/render/particle_system.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/score/score_system.h"
#include "game/score/win_canvas_controller.h"
#include "support/shipped_game.h"
#include "support/temp_dir.h"
#include "support/test_engine.h"

namespace {

using game::WinCanvasController;

// The level's won screen, switched off until the level is won.
eng::GameObject* WonCanvas(eng::Engine& engine) {
  for (eng::GameObject* o : engine.objects())
    if (o->name == "WonCanvas") return o;
  return nullptr;
}

// Hears the screen's two events; notes at which step each star lit, and whether that star's
// emitter was playing by then.
class Ear : public eng::Component {
 public:
  int steps = 0;
  std::vector<int> starsAt;
  std::vector<bool> sparkledAt;
  std::vector<eng::ParticleSystem*> sparkles;
  void Step() { ++steps; }
  void Star() {
    const std::size_t star = starsAt.size();
    starsAt.push_back(steps);
    sparkledAt.push_back(star < sparkles.size() && sparkles[star] != nullptr && sparkles[star]->isPlaying());
  }
};

struct Result {
  const char* name;
  int score, inScene;
  std::string text;          // shown at the end
  std::vector<int> starsAt;  // the step at which brass, silver and gold lit
  int steps;
};

// The shipped level's own won screen, its stars and their emitters, counted from a score the
// test sets.
class ResultScreen : public ::testing::TestWithParam<Result> {
 protected:
  void SetUp() override {
    engine = testing_support::StartShippedGame(dir.File("data"), "test_level");
    ASSERT_NE(engine, nullptr);
    system = game::ScoreSystem::Instance.get();
    ASSERT_NE(system, nullptr);
    eng::GameObject* won = WonCanvas(*engine);
    ASSERT_NE(won, nullptr);
    screen = won->GetComponent<WinCanvasController>();
    ASSERT_NE(screen, nullptr);
    canvas = &screen->gameObject();
    ASSERT_FALSE(canvas->activeSelf()) << "the won screen waits switched off";
    screen->rate = 0.02f;
    unlit = screen->_star_brass->color;
    ear = &engine->CreateObject("Ear").AddComponent<Ear>();
    for (eng::Ref<eng::Image>* star : {&screen->_star_brass, &screen->_star_silver, &screen->_star_gold}) {
      ASSERT_TRUE(*star) << "a star of the shipped screen";
      images.push_back(star->get());
      sparkles.push_back(star->get()->gameObject().GetComponentInChildren<eng::ParticleSystem>());
      ASSERT_NE(sparkles.back(), nullptr) << star->get()->gameObject().name << " carries no emitter";
      EXPECT_FALSE(sparkles.back()->playOnAwake);
    }
    ear->sparkles = sparkles;
    // The level's score items count themselves in at their start; the test's score comes after.
    testing_support::RunFrames(*engine, 2);
    WinCanvasController::SubscribeCountScore(WinCanvasController::CountScoreHandler::Of<&Ear::Step>(ear));
    WinCanvasController::SubscribeOpenScore(WinCanvasController::OpenScoreHandler::Of<&Ear::Star>(ear));
  }
  void TearDown() override {
    if (ear != nullptr) {
      WinCanvasController::UnsubscribeCountScore(WinCanvasController::CountScoreHandler::Of<&Ear::Step>(ear));
      WinCanvasController::UnsubscribeOpenScore(WinCanvasController::OpenScoreHandler::Of<&Ear::Star>(ear));
    }
    engine.reset();
  }

  testing_support::TempDir dir;
  std::unique_ptr<eng::Engine> engine;
  game::ScoreSystem* system = nullptr;
  eng::GameObject* canvas = nullptr;
  WinCanvasController* screen = nullptr;
  std::vector<eng::Image*> images;
  std::vector<eng::ParticleSystem*> sparkles;
  Ear* ear = nullptr;
  eng::Color unlit;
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
    // A lit star's burst is playing when its sound is raised; an unlit one's never started.
    if (want) {
      ASSERT_LT(i, ear->sparkledAt.size());
      EXPECT_TRUE(ear->sparkledAt[i]) << "star " << i;
    } else {
      EXPECT_FALSE(sparkles[i]->isPlaying()) << "star " << i;
      EXPECT_EQ(sparkles[i]->particleCount(), 0) << "star " << i;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Score, ResultScreen,
    ::testing::Values(Result{"NothingEarned", 0, 3, "0 / 100 %", {}, 0},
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
