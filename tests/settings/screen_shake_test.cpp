#include <gtest/gtest.h>

#include <string>

#include "engine/render/camera.h"
#include "engine/storage/key_value_store.h"
#include "game/combat/bomb_controller.h"
#include "game/settings/player_settings.h"
#include "support/test_engine.h"

namespace {

// Counts the blasts.
class BlastCounter : public eng::Component {
 public:
  int blasts = 0;
  void Blast() { ++blasts; }
};

// The shipped bomber_test level: with shaking on, the bomb's blast shakes the camera; with it
// switched off on the settings screen, the same blast leaves the camera still.
TEST(ScreenShakeSetting, TheBlastShakesTheCameraOnlyWhileShakingIsOn) {
  for (bool shake : {true, false}) {
    auto engine = testing_support::MakeFullEngine(RIDGERUN_SOURCE_CONTENT);
    game::PlayerSettings settings;
    settings.screenShake = shake;
    game::WritePlayerSettings(engine->store(), settings);
    std::string error;
    ASSERT_TRUE(engine->LoadSceneNow("Start", &error)) << error;
    ASSERT_TRUE(engine->LoadSceneNow("bomber_test", &error)) << error;
    auto& counter = engine->CreateObject("counter").AddComponent<BlastCounter>();
    const auto handler = game::BombController::ExplodeHandler::Of<&BlastCounter::Blast>(&counter);
    game::BombController::SubscribeExplode(handler);
    const auto& camera = *engine->FindObject("Main Camera")->GetComponent<eng::Camera>();
    bool shook = false;
    for (int i = 0; i < 720; ++i) {
      testing_support::RunFrames(*engine, 1);
      shook = shook || camera.shaking();
    }
    game::BombController::UnsubscribeExplode(handler);
    EXPECT_GE(counter.blasts, 1) << "shake " << shake;
    EXPECT_EQ(shook, shake);
  }
}

}  // namespace
