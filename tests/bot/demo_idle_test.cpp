// The menu's demo waits while the controls screen waits for a key: 20 s spent choosing one is
// not 20 s away from the game.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "game/ui/controls_screen.h"
#include "support/shipped_game.h"
#include "support/temp_dir.h"

namespace {

eng::GameObject* FindAny(eng::Engine& engine, const char* name) {
  for (eng::GameObject* o : engine.objects())
    if (o->name == name) return o;
  return nullptr;
}

TEST(DemoIdle, NoDemoWhileTheControlsScreenWaitsForAKey) {
  for (bool waiting : {true, false}) {
    SCOPED_TRACE(waiting ? "waiting for a key" : "only open");
    testing_support::TempDir dir;
    auto engine = testing_support::StartShippedGame(dir.File("data"), "MainMenu");
    testing_support::RunFrames(*engine, 5);
    eng::GameObject* screen = FindAny(*engine, "ControlsScreen");
    ASSERT_NE(screen, nullptr) << "the main menu brings in the controls screen";
    screen->SetActive(true);
    auto* controls = engine->FindFirst<game::ControlsScreen>();
    ASSERT_NE(controls, nullptr);
    if (waiting) controls->RebindKey(0);
    testing_support::RunFrames(*engine, 1);
    ASSERT_EQ(controls->waiting(), waiting);
    // Past the menu's 20 idle seconds.
    const int started = testing_support::RunUntil(
        *engine, [](eng::Engine& e) { return e.activeScene() != "MainMenu"; }, 25 * 60);
    if (waiting) {
      EXPECT_EQ(started, -1) << "the demo started while a key was awaited";
      EXPECT_TRUE(controls->waiting());
    } else {
      EXPECT_GT(started, 0) << "an open screen alone is idle";
    }
  }
}

}  // namespace
