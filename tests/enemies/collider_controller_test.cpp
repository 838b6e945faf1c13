/*
 * Moves the hero along x past a standing enemy and checks, one frame per position, that the
 * enemy's collider is off while the hero is near and on otherwise. Each frame must also log the
 * distance once, at debug level.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/engine.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/physics_setup.h"
#include "game/enemies/enemy_collider_controller.h"
#include "game/player/player_position.h"
#include "support/test_engine.h"

namespace {

TEST(EnemyColliderController, SwitchesTheColliderByTheHerosDistanceAndLogsItAtDebugLevel) {
  auto engine = testing_support::MakeEngine("");
  eng::InstallPhysics(*engine);
  std::vector<std::pair<eng::LogLevel, std::string>> lines;
  engine->log().SetSink([&](eng::LogLevel level, std::string_view line) { lines.emplace_back(level, line); });
  eng::GameObject& enemy = engine->CreateObject("enemy");
  enemy.localPosition = {2.0f, 0.0f, 0.0f};
  auto& box = enemy.AddComponent<eng::BoxCollider2D>();
  auto& switcher = enemy.AddComponent<game::EnemyColliderController>();
  switcher._collider = &box;
  switcher._transform = &enemy;
  switcher.disX = 0.5f;
  struct Case {
    float heroX;
    bool enabled;
    const char* logged;
  };
  // With the enemy at 2 and disX at 0.5, a hero at 1.75 is 0.25 away and turns the collider off.
  // At 2.5 the distance is exactly 0.5 and it is on, so the limit itself counts as far.
  for (const Case& c : {Case{0.0f, true, "2"}, Case{1.75f, false, "0.25"}, Case{2.0f, false, "0"},
                        Case{2.5f, true, "0.5"}, Case{4.0f, true, "2"}}) {
    game::PlayerPosition::position = {c.heroX, 0.0f, 0.0f};
    lines.clear();
    testing_support::RunFrames(*engine, 1);
    EXPECT_EQ(box.enabled(), c.enabled) << c.heroX;
    ASSERT_EQ(lines.size(), 1u) << c.heroX;
    EXPECT_EQ(lines[0].first, eng::LogLevel::Debug);
    EXPECT_EQ(lines[0].second, c.logged);
  }
  // The position is static and would carry over into later tests in the same process.
  game::PlayerPosition::position = {};
}

}  // namespace
