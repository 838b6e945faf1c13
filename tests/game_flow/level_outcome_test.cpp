#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/app/app_options.h"
#include "engine/app/engine_modules.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/content/project_settings.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/storage/key_value_store.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "game/ads/advert_controller.h"
#include "game/core/game_manager.h"
#include "game/core/scene_controller.h"
#include "game/player/player_health_behaviour.h"
#include "game/ui/continue_play_button.h"
#include "game/ui/pause_button.h"
#include "support/temp_dir.h"
#include "support/test_engine.h"

namespace {

using game::SceneController;

// Counts what the level asks of the ad network.
class CountingAdService : public game::AdService {
 public:
  int shown = 0;
  int hidden = 0;
  void Initialize() override {}
  void SetBannerListener(game::AdListener*) override {}
  void SetInterstitialListener(game::AdListener*) override {}
  void ShowBanner(int) override { ++shown; }
  void DismissBanner() override { ++hidden; }
  bool IsInterstitialLoaded() override { return false; }
  void ShowInterstitial() override {}
};

// Health that only counts the damage it is dealt, as an enemy's would.
class CountingHealth : public game::HealthBehavior {
 public:
  std::vector<int> hits;
  void TakeDamage(int damage) override { hits.push_back(damage); }
};

class OutcomeEvents : public eng::Component {
 public:
  int won = 0;
  int failed = 0;
  void OnWon() { ++won; }
  void OnFailed() { ++failed; }
  void Awake() override {
    SceneController::SubscribeLevelHasBeenWon(SceneController::LevelHasBeenWon::Of<&OutcomeEvents::OnWon>(this));
    SceneController::SubscribeLevelHasBeenFailed(
        SceneController::LevelHasBeenFailed::Of<&OutcomeEvents::OnFailed>(this));
  }
  void OnDestroy() override {
    SceneController::UnsubscribeLevelHasBeenWon(SceneController::LevelHasBeenWon::Of<&OutcomeEvents::OnWon>(this));
    SceneController::UnsubscribeLevelHasBeenFailed(
        SceneController::LevelHasBeenFailed::Of<&OutcomeEvents::OnFailed>(this));
  }
};

// The shipped start scene and test_level, over a store of the test's own.
class LevelOutcomeTest : public ::testing::Test {
 protected:
  static constexpr float kStep = 0.02f;
  static constexpr int kSecond = 50;  // frames of one physics step each

  void SetUp() override {
    auto service = std::make_unique<CountingAdService>();
    ads = service.get();
    game::advertController::UseService(std::move(service));
    engine = testing_support::MakeFullEngine(RIDGERUN_SOURCE_CONTENT, data.path());
    ASSERT_TRUE(engine->LoadSceneNow("Start"));
    ASSERT_TRUE(engine->LoadSceneNow("test_level"));
    events = &engine->CreateObject("Events").AddComponent<OutcomeEvents>();
    Frames(5);
    hero = engine->FindObject("Hero");
    finish = engine->FindObject("FinishZone");
    pit = engine->FindObject("DeathZone");
    ASSERT_TRUE(hero && finish && pit);
    health = hero->GetComponent<game::PlayerHealthBehaviour>();
    ASSERT_NE(health, nullptr);
    startLevel = game::GameManager::Instance->current_level;
  }
  void TearDown() override {
    engine.reset();
    game::advertController::UseDesktopService();
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine->RunFrame(kStep);
  }
  // The level started again, for a test's second case.
  void Restart() {
    TearDown();
    SetUp();
  }
  // An input event of the next frame.
  void Inject(eng::InputDevice device, eng::InputAction action, eng::Key key = eng::Key::Unknown) {
    eng::InputEvent e;
    e.frame = engine->time().frameCount + 1;
    e.device = device;
    e.action = action;
    e.key = key;
    engine->system<eng::Input>()->Inject(e);
  }
  // Puts a body into a zone; its trigger notice comes with the next physics step.
  void Into(eng::GameObject& body, eng::GameObject& zone) { body.SetPosition(zone.position()); }
  bool Active(const char* canvas) const {
    eng::GameObject* o = nullptr;
    for (eng::GameObject* c : engine->objects()) {
      if (c->name == canvas) o = c;
    }
    return o != nullptr && o->activeInHierarchy();
  }
  bool ControlsShown() const { return engine->FindObject("UICanvas")->GetComponent<eng::Canvas>()->enabled(); }
  eng::KeyValueStore& store() { return engine->store(); }

  testing_support::TempDir data;
  std::unique_ptr<eng::Engine> engine;
  CountingAdService* ads = nullptr;
  OutcomeEvents* events = nullptr;
  eng::GameObject* hero = nullptr;
  eng::GameObject* finish = nullptr;
  eng::GameObject* pit = nullptr;
  game::PlayerHealthBehaviour* health = nullptr;
  int startLevel = 0;
};

TEST_F(LevelOutcomeTest, FallingIntoThePitFailsTheLevelOneSecondLaterAndSavesNothing) {
  Into(*hero, *pit);
  Frames(1);
  EXPECT_EQ(health->Health(), 0) << "the pit deals 100";
  Frames(kSecond - 2);
  EXPECT_FALSE(Active("FailedCanvas")) << "not before a second has passed";
  EXPECT_TRUE(ControlsShown());
  Frames(2);
  EXPECT_TRUE(Active("FailedCanvas"));
  EXPECT_FALSE(Active("WonCanvas"));
  EXPECT_FALSE(ControlsShown());
  EXPECT_EQ(ads->shown, 1);
  EXPECT_EQ(events->failed, 1);
  EXPECT_EQ(game::GameManager::Instance->current_level, startLevel);
  EXPECT_FALSE(store().Has("currentLevel")) << "a failure saves nothing";
}

TEST_F(LevelOutcomeTest, TheFinishWinsOneSecondLaterAdvancesAndSavesOnceAndLaterOutcomesChangeNothing) {
  Into(*hero, *finish);
  Frames(kSecond / 2);
  // Out and in again, then into the pit within the second: all of it after the first entry.
  hero->SetPosition({finish->position().x - 2.0f, finish->position().y, 0.0f});
  Frames(3);
  Into(*hero, *finish);
  Frames(3);
  Frames(kSecond / 2 - 6);
  EXPECT_FALSE(Active("WonCanvas"));
  Frames(1);
  EXPECT_TRUE(Active("WonCanvas"));
  EXPECT_EQ(game::GameManager::Instance->current_level, startLevel + 1);
  EXPECT_EQ(game::GameManager::Instance->max_level, startLevel + 1);
  EXPECT_EQ(store().Get("currentLevel", -1), startLevel + 1);
  EXPECT_FALSE(ControlsShown());
  EXPECT_TRUE(health->Immortal) << "the win makes the hero immune";

  Into(*hero, *pit);
  Frames(2 * kSecond);
  EXPECT_EQ(health->Health(), 100) << "immune in the pit";
  health->Immortal = false;
  health->TakeDamage(100);  // a death after the win
  Into(*hero, *finish);
  Frames(3 * kSecond);
  EXPECT_FALSE(Active("FailedCanvas"));
  EXPECT_EQ(events->won, 1);
  EXPECT_EQ(events->failed, 0);
  EXPECT_EQ(ads->shown, 1) << "one banner for the one outcome";
  EXPECT_EQ(game::GameManager::Instance->current_level, startLevel + 1) << "progress advances once";

  const int hiddenBefore = ads->hidden;
  engine->LoadScene("Loading");
  Frames(2);
  EXPECT_EQ(ads->hidden, hiddenBefore + 1) << "the next loading screen hides the banner";
}

TEST_F(LevelOutcomeTest, APauseDuringTheSecondHoldsTheOutcomeBack) {
  Into(*hero, *finish);
  Frames(10);
  engine->time().timeScale = 0.0f;
  Frames(5 * kSecond);
  EXPECT_FALSE(Active("WonCanvas"));
  engine->time().timeScale = 1.0f;
  Frames(kSecond);
  EXPECT_TRUE(Active("WonCanvas"));
}

TEST_F(LevelOutcomeTest, ThePitDeals100ToAnythingWithHealthAndTheFinishHeedsOnlyThePlayer) {
  auto body = [&](const char* name, const char* tag) -> eng::GameObject& {
    eng::GameObject& o = engine->CreateObject(name);
    o.SetTag(engine->project().TagIndex(tag));
    o.SetLayer(engine->project().LayerIndex("Enemy"));
    o.AddComponent<eng::Rigidbody2D>().gravityScale = 0.0f;
    o.AddComponent<eng::BoxCollider2D>().size = {0.2f, 0.3f};
    o.SetPosition({0.0f, 50.0f, 0.0f});
    return o;
  };
  eng::GameObject& enemy = body("Enemy", "Enemy");
  auto& enemyHealth = enemy.AddComponent<CountingHealth>();
  eng::GameObject& crate = body("Crate", "Untagged");
  Frames(1);
  Into(enemy, *pit);
  Into(crate, *pit);
  Frames(2);
  EXPECT_EQ(enemyHealth.hits, (std::vector<int>{100}));
  EXPECT_EQ(health->Health(), 100);
  Into(enemy, *finish);
  Into(crate, *finish);
  Frames(2 * kSecond);
  EXPECT_FALSE(Active("WonCanvas"));
  EXPECT_FALSE(SceneController::Instance->hasOutcome());
}

// A phone call on the result screen: the pop-up would cover it, and its Replay would load the level
// after the one just won, since the win has already advanced the progress.
TEST_F(LevelOutcomeTest, LeavingTheForegroundOnAResultScreenDoesNotPauseOverIt) {
  auto window = [&](eng::InputAction action) {
    Inject(eng::InputDevice::Window, action);
    Frames(2);
  };
  for (bool won : {true, false}) {
    SCOPED_TRACE(won ? "won" : "failed");
    if (!won) Restart();
    Into(*hero, won ? *finish : *pit);
    Frames(2 * kSecond);
    ASSERT_TRUE(Active(won ? "WonCanvas" : "FailedCanvas"));
    auto* pause = engine->FindFirst<game::PauseButton>();
    ASSERT_NE(pause, nullptr);
    ASSERT_TRUE(pause->popup_menu);
    window(eng::InputAction::Background);
    EXPECT_FALSE(pause->popup_menu->enabled()) << "no pause pop-up over the result";
    EXPECT_FLOAT_EQ(engine->time().timeScale, 1.0f);
    window(eng::InputAction::Foreground);
    EXPECT_FALSE(pause->popup_menu->enabled());
  }
}

// Escape in the frame the second runs out pauses before the outcome's call in that frame: the
// screen came up under the pop-up, its count stopped, and the pop-up's Replay would load the next
// level. The pause holds it back as it does within the second.
TEST_F(LevelOutcomeTest, APauseInTheFrameTheSecondRunsOutHoldsTheOutcomeBackToo) {
  for (bool won : {true, false}) {
    SCOPED_TRACE(won ? "won" : "failed");
    const char* screen = won ? "WonCanvas" : "FailedCanvas";
    // The frame the screen comes up in, then the same again with Escape pressed in it.
    int frames = 0;
    for (bool escape : {false, true}) {
      Restart();
      Into(*hero, won ? *finish : *pit);
      if (!escape) {
        while (!Active(screen) && frames < 3 * kSecond) {
          Frames(1);
          ++frames;
        }
        ASSERT_TRUE(Active(screen));
        continue;
      }
      Frames(frames - 1);
      Inject(eng::InputDevice::Key, eng::InputAction::Down, eng::Key::Escape);
      Frames(1);
      auto* pause = engine->FindFirst<game::PauseButton>();
      ASSERT_TRUE(pause && pause->popup_menu);
      ASSERT_TRUE(pause->popup_menu->enabled()) << "Escape paused";
      EXPECT_FALSE(Active(screen)) << "not under the pop-up";
      Frames(kSecond);
      EXPECT_FALSE(Active(screen));
      engine->FindFirst<game::ContinuePlayButton>()->Resume();
      Frames(1);
      EXPECT_TRUE(Active(screen)) << "once the game goes on";
      EXPECT_EQ(events->won + events->failed, 1);
    }
  }
}

// The pause pop-up's Replay lets the game run for the half second before it loads: a pause in the
// last half of the outcome's second came back to the result first, and after a win the load went
// to the next level. Replay is the player's answer; the outcome does not come.
TEST_F(LevelOutcomeTest, ReplayFromAPauseLateInTheSecondReplaysTheLevel) {
  for (bool won : {true, false}) {
    SCOPED_TRACE(won ? "won" : "failed");
    if (!won) Restart();
    Into(*hero, won ? *finish : *pit);
    Frames(kSecond - 10);
    auto* pause = engine->FindFirst<game::PauseButton>();
    ASSERT_NE(pause, nullptr);
    pause->Pause();
    Frames(1);
    eng::GameObject* replay = nullptr;
    for (eng::GameObject* o : engine->objects()) {
      if (o->Path() == "LevelUI/PopupMenu/Replay") replay = o;
    }
    ASSERT_NE(replay, nullptr);
    replay->GetComponent<eng::Button>()->Click();
    for (int i = 0; i < kSecond && engine->activeScene() == "test_level"; ++i) {
      Frames(1);
      EXPECT_FALSE(Active("WonCanvas"));
      EXPECT_FALSE(Active("FailedCanvas"));
    }
    EXPECT_EQ(engine->activeScene(), "Loading");
    EXPECT_EQ(game::GameManager::Instance->current_level, startLevel) << "the same level again";
    EXPECT_FALSE(store().Has("currentLevel")) << "nothing saved";
  }
}

}  // namespace
