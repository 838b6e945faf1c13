/*
 * Plays a scripted fight in the enemy_test level and checks it from both sides: the trooper's
 * shots, death, blinking and disappearance, and the hero's lost health and gained score. FightEar
 * is subscribed to the trooper's rifle and health before the frames run, and the loop steps one
 * frame at a time so that short-lived states such as a blink can be seen. The totals are compared
 * once the trooper is inactive or the frame limit is reached.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/engine.h"
#include "engine/content/project_settings.h"
#include "engine/input/input.h"
#include "engine/input/input_script.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_renderer.h"
#include "game/enemies/enemy_health_behavior.h"
#include "game/enemies/enemy_weapon_laser_rifle.h"
#include "game/player/player_health_behaviour.h"
#include "game/score/score_item.h"
#include "game/score/score_system.h"
#include "support/test_engine.h"

namespace {

// Counts a rifle's shots and notes the frame of an enemy's death.
class FightEar : public eng::Component {
 public:
  int shots = 0;
  // 0 stands for "not dead yet"; the loop and the later assertion both rely on it.
  std::uint64_t diedAt = 0;
  void Shot() { ++shots; }
  void Died() { diedAt = engine().time().frameCount; }
};

// The shipped enemy_test level played by its script: the hero holds fire at the trooper in front
// of him, who fires back until he dies, blinks and is gone; the kill counts.
TEST(EnemyFight, TheHeroShootsATrooperThatFiresBackDiesBlinksAndVanishes) {
  auto engine = testing_support::MakeFullEngine(RIDGERUN_SOURCE_CONTENT);
  std::string error;
  ASSERT_TRUE(engine->LoadSceneNow("Start", &error)) << error;
  ASSERT_TRUE(engine->LoadSceneNow("enemy_test", &error)) << error;
  engine->system<eng::Input>()->Play(
      eng::LoadInputScript(std::string(RIDGERUN_SOURCE_CONTENT) + "/scripts/shoot_the_trooper.txt"));

  eng::GameObject* trooper = engine->FindObject("Trooper");
  eng::GameObject* hero = engine->FindObject("Hero");
  ASSERT_NE(trooper, nullptr);
  ASSERT_NE(hero, nullptr);
  // The handle is tested at the end to tell an object that was switched off from one that was
  // destroyed.
  eng::Ref<eng::GameObject> alive(trooper);
  // The listener sits on an object of its own, so it does not depend on the trooper being active.
  auto& ear = engine->CreateObject("ear").AddComponent<FightEar>();
  auto* rifle = trooper->GetComponent<game::EnemyWeaponLaserRifle>();
  auto* health = trooper->GetComponent<game::EnemyHealthBehavior>();
  rifle->SubscribeWeaponFire(game::EnemyWeaponLaserRifle::WeaponFireHandler::Of<&FightEar::Shot>(&ear));
  health->SubscribeDeath(game::EnemyHealthBehavior::DeathHandler::Of<&FightEar::Died>(&ear));
  const auto& heroHealth = *hero->GetComponent<game::PlayerHealthBehaviour>();
  const auto& body = *trooper->FindChild("Body")->GetComponent<eng::SpriteRenderer>();

  bool blinkedOff = false;
  int frames = 0;
  // Leaving the loop by the limit of 600 frames, ten seconds, makes the activeSelf check below
  // fail. On the normal way out, frames holds the number of steps taken.
  for (; frames < 600 && trooper->activeSelf(); ++frames) {
    testing_support::RunFrames(*engine, 1);
    // A hidden body counts as a blink only once the death has been noted.
    if (ear.diedAt != 0 && !body.enabled()) blinkedOff = true;
    if (frames == 150) {
      std::string why;
      engine->system<eng::RenderSystem>()->WriteScreenshot(testing::TempDir() + "enemy_fight.png", why);
    }
  }
  EXPECT_GT(ear.shots, 0) << "the trooper fires back";
  EXPECT_LT(heroHealth.Health(), 100) << "and hits";
  // With the check above, the hero must end between 1 and 99: hit, but still standing.
  EXPECT_GT(heroHealth.Health(), 0);
  ASSERT_NE(ear.diedAt, 0u) << "the trooper dies";
  EXPECT_EQ(health->Health(), 0);
  EXPECT_TRUE(blinkedOff) << "it blinks";
  EXPECT_FALSE(trooper->activeSelf()) << "and is gone";
  EXPECT_TRUE(alive) << "gone means inactive, not destroyed";
  EXPECT_EQ(trooper->layer(), engine->project().LayerIndex("Enemy_Dead"));
  const game::ScoreSystem& score = *game::ScoreSystem::Instance;
  // Equality with a single EnemyKill also catches a kill that is counted twice or a star picked up
  // on the way.
  EXPECT_EQ(score.score, score._scoreSettings->EnemyKill) << "the kill counts";
  // Adds up what the level's markers are worth, taking a marker that is not enemyKill as a star.
  // Three enemies and two stars would give 3 * EnemyKill + 2 * StarItemTaken, which score_in_scene
  // has to match.
  int held = 0;
  for (const eng::GameObject* o : engine->objects()) {
    if (const auto* marker = o->GetComponent<game::ScoreItem>()) {
      held += marker->_scoreItemtype == game::ScoreItem::ScoreItemType::enemyKill ? score._scoreSettings->EnemyKill
                                                                                  : score._scoreSettings->StarItemTaken;
    }
  }
  EXPECT_GE(held, 3 * score._scoreSettings->EnemyKill) << "three marked enemies";
  EXPECT_EQ(score.score_in_scene, held);
  std::printf("died at frame %llu, gone %d frames in, %d shots, hero health %d\n",
              static_cast<unsigned long long>(ear.diedAt), frames, ear.shots, heroHealth.Health());
}

}  // namespace
