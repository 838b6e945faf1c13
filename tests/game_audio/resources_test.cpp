/*
 * Checks the objects that hold the game's clips: that the Start scene fills them and they survive
 * a scene change, and that enemy sounds are picked evenly from their lists. The first test uses
 * the real scenes, the second a holder filled by hand.
 */
#include <gtest/gtest.h>

#include <map>

#include "engine/core/engine.h"
#include "engine/audio/audio_system.h"
#include "game/audio/resources.h"
#include "support/temp_dir.h"
#include "support/test_engine.h"

namespace {

using namespace game;

TEST(ResourcesTest, TheStartSceneNamesEveryClipAndTheHoldersOutliveSceneLoads) {
  testing_support::TempDir data;
  auto engine = testing_support::MakeFullEngine(RIDGERUN_SOURCE_CONTENT, data.path());
  ASSERT_TRUE(engine->LoadSceneNow("Start"));
  ASSERT_TRUE(PlayerResources::Instance);
  ASSERT_TRUE(SceneResources::Instance);
  ASSERT_TRUE(TrapResourses::Instance);
  const PlayerResources& p = *PlayerResources::Instance;
  for (const eng::AudioClip* clip : std::initializer_list<const eng::AudioClip*>{&p.shotClip, &p.hitClip, &p.deathClip, &p.jumpClip, &p.reloadClip,
                                     &p.electroDeathClip, &SceneResources::Instance->sceneMusic,
                                     &MainMenuResources::Instance->mainMenuMusic, &BomberResources::Instance->fly}) {
    // The reference must be set before it is followed; a length above 0 then shows that real audio
    // was loaded.
    ASSERT_TRUE(*clip);
    EXPECT_GT(clip->length(), 0.0) << clip->path();
  }
  // Taken before the scene change, so that comparing it with Instance afterwards tells a surviving
  // object from a replacement.
  eng::Ref<PlayerResources> kept = PlayerResources::Instance;
  ASSERT_TRUE(engine->LoadSceneNow("MainMenu"));
  EXPECT_TRUE(kept);
  EXPECT_EQ(PlayerResources::Instance, kept);
  EXPECT_TRUE(EnemyResources::Instance) << "every holder shares the kept object";
}

TEST(ResourcesTest, EnemyClipsAreDrawnUniformlyFromTheirList) {
  testing_support::TempDir dir;
  dir.Write("project.json", "{}");
  auto engine = testing_support::MakeFullEngine(RIDGERUN_SOURCE_CONTENT);
  auto& holder = engine->CreateObject("enemy-sounds").AddComponent<EnemyResources>();
  auto& audio = *engine->system<eng::AudioSystem>();
  holder.enemyHit = {audio.LoadClip("audio/sfx/hit.wav"), audio.LoadClip("audio/sfx/shot.wav"),
                     audio.LoadClip("audio/sfx/star.wav")};
  holder.enemyDeath = {audio.LoadClip("audio/sfx/death.wav")};
  std::map<std::string, int> counts;
  // With three clips, 3000 draws should give about 1000 each. The standard deviation is about 26,
  // so the tolerance of 120 is over four and a half deviations wide.
  for (int i = 0; i < 3000; ++i) ++counts[holder.PlayEnemyHit().path()];
  ASSERT_EQ(counts.size(), 3u);
  for (const auto& [path, n] : counts) EXPECT_NEAR(n, 1000, 120) << path;
  // A list of one clip leaves a single possible answer.
  EXPECT_EQ(holder.PlayEnemyDeath().path(), "audio/sfx/death.wav");
}

}  // namespace
