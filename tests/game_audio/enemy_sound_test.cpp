/*
 * Checks the sounds an enemy makes when it is hit, shoots and dies, by acting on its components
 * directly and reading what the fixture recorded. OnEnemy wraps one action and keeps the sounds
 * that started on this enemy's own source, so other enemies in the level do not disturb the
 * counts. One test takes the enemy from hit to shot to death, in that order because a dead enemy
 * makes no sound.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "game/audio/enemy_audio_system.h"
#include "game/audio/resources.h"
#include "game/enemies/enemy_health_behavior.h"
#include "game/enemies/enemy_weapon_laser_rifle.h"
#include "game_audio/level_sound_fixture.h"

namespace {

using namespace game;

// The shipped enemy test level: every enemy kind carries its own audio component.
class EnemySoundTest : public audiotest::LevelSoundTest {
 protected:
  void SetUp() override {
    Open("enemy_test");
    Frames(2);
    // Whichever enemy is found first will do, provided that health and rifle are on the same
    // object.
    enemy = engine->FindFirst<EnemyAudioSystem>();
    ASSERT_NE(enemy, nullptr) << "the shipped enemies carry their audio component";
    health = enemy->gameObject().GetComponent<EnemyHealthBehavior>();
    rifle = enemy->gameObject().GetComponent<EnemyWeaponLaserRifle>();
    ASSERT_TRUE(health && rifle);
  }

  // The sounds started by `act` on the enemy's own source.
  std::vector<audiotest::Started> OnEnemy(const std::function<void()>& act) {
    // No frame runs between the clear and the reading, so a sound has to start within the action
    // itself to be seen.
    sounds->Clear();
    act();
    std::vector<audiotest::Started> out;
    for (const auto& s : sounds->started) {
      if (Holds(*enemy->_audio, s.voice)) out.push_back(s);
    }
    return out;
  }
  // Hit and death clips come from lists, so a test can ask only whether the clip played is one of
  // them.
  static bool In(const std::vector<eng::AudioClip>& list, const std::string& clip) {
    for (const auto& c : list) {
      if (c.path() == clip) return true;
    }
    return false;
  }

  EnemyAudioSystem* enemy = nullptr;
  EnemyHealthBehavior* health = nullptr;
  EnemyWeaponLaserRifle* rifle = nullptr;
};

TEST_F(EnemySoundTest, HitsShotsAndTheDeathEachPlayOnceAtAPitchFromOneToOnePointTwo) {
  const EnemyResources& clips = *EnemyResources::Instance;
  // With 1 health left, the damage of 1 below would kill and sound as a death instead of a hit.
  ASSERT_GT(health->Health(), 1);
  std::set<float> pitches;
  // Returns an empty name unless exactly one sound started, which avoids reading got[0] from an
  // empty list.
  auto check = [&](const std::vector<audiotest::Started>& got, const char* what) -> std::string {
    SCOPED_TRACE(what);
    EXPECT_EQ(got.size(), 1u);
    if (got.size() != 1u) return "";
    EXPECT_GE(got[0].pitch, EnemyAudioSystem::kPitchMin);
    EXPECT_LE(got[0].pitch, EnemyAudioSystem::kPitchMax);
    pitches.insert(got[0].pitch);
    return got[0].clip;
  };

  std::string clip;
  clip = check(OnEnemy([&] { health->TakeDamage(1); }), "hit");
  EXPECT_TRUE(In(clips.enemyHit, clip)) << clip;

  // The rifle may not be ready to fire yet; it gets up to ten seconds.
  for (int i = 0; i < 600 && !rifle->CanFire(); ++i) Frames(1);
  ASSERT_TRUE(rifle->CanFire());
  clip = check(OnEnemy([&] { rifle->Fire(enemy->gameObject()); }), "shot");
  EXPECT_EQ(clip, clips.shootClip.path());

  const auto death = OnEnemy([&] { health->TakeDamage(health->Health()); });
  clip = check(death, "lethal damage: the death alone, no hit");
  EXPECT_TRUE(In(clips.enemyDeath, clip)) << clip;
  // Equal pitches would fall together in the set, so three entries mean three different draws.
  EXPECT_EQ(pitches.size(), 3u) << "each sound draws its own pitch";

  EXPECT_TRUE(OnEnemy([&] { health->TakeDamage(10); }).empty()) << "a dead enemy is silent";
}

}  // namespace
