/*
 * Holds the clips that the audio systems play, one singleton type for each area, so a handler
 * reaches its clip through Instance and keeps no reference of its own. Most holders are plain
 * data; the enemy one also draws a random entry from its lists, using a generator it seeds on
 * waking.
 */
#pragma once
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/random.h"
#include "game/core/generic_singleton.h"

namespace game {

// Holders of the clips each area of the game plays, found through their Instance.

class PlayerResources : public GenericSingletonClass<PlayerResources> {
 public:
  eng::AudioClip shotClip;
  eng::AudioClip hitClip;
  eng::AudioClip deathClip;
  eng::AudioClip jumpClip;
  eng::AudioClip reloadClip;
  eng::AudioClip electroDeathClip;
};

class EnemyResources : public GenericSingletonClass<EnemyResources> {
 public:
  std::vector<eng::AudioClip> enemyDeath;
  std::vector<eng::AudioClip> enemyHit;
  eng::AudioClip shootClip;

  // One entry of the list, drawn uniformly (from sound's own generator).
  const eng::AudioClip& PlayEnemyHit() { return Pick(enemyHit); }
  const eng::AudioClip& PlayEnemyDeath() { return Pick(enemyDeath); }

  // Seeds the generator and logs an error for an empty list. If both are empty, only enemyHit is
  // named.
  void DoAwake() override;

 private:
  // Gives a static empty clip for an empty list, otherwise a reference into the list itself, which
  // holds only while that list is unchanged.
  const eng::AudioClip& Pick(const std::vector<eng::AudioClip>& clips);

  eng::Random random_;
};

class BomberResources : public GenericSingletonClass<BomberResources> {
 public:
  eng::AudioClip fly;
  eng::AudioClip launchBomb;
};

class CollectiblesResources : public GenericSingletonClass<CollectiblesResources> {
 public:
  eng::AudioClip itemClip;
  eng::AudioClip boxClip;
};

class ExplodeResources : public GenericSingletonClass<ExplodeResources> {
 public:
  eng::AudioClip explode;
};

class MainMenuResources : public GenericSingletonClass<MainMenuResources> {
 public:
  eng::AudioClip mainMenuMusic;
};

class MenuResources : public GenericSingletonClass<MenuResources> {
 public:
  eng::AudioClip click;
};

class SceneResources : public GenericSingletonClass<SceneResources> {
 public:
  eng::AudioClip sceneMusic;
  eng::AudioClip levelFailed;
  eng::AudioClip levelWon;
  eng::AudioClip menu_score_count;
  eng::AudioClip menu_score_open;
};

class TrapResourses : public GenericSingletonClass<TrapResourses> {
 public:
  eng::AudioClip trapIsWorkingClip;
};

}  // namespace game
