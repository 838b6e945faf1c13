/*
 * Tells the engine's type registry which audio components exist, by what names, and which of their
 * members content may fill. Clip holders go through a small helper that adds the flag they have in
 * common, then chain their clips; the audio systems are registered directly, each with its source.
 * The compiler checks the member pointers but not the strings beside them, so a slip in a name
 * shows only when the program runs.
 */
#include "engine/content/type_builder.h"
#include "game/audio/collectibles_audio_system.h"
#include "game/audio/enemy_audio_system.h"
#include "game/audio/explode_audio_system.h"
#include "game/audio/menu_audio_system.h"
#include "game/audio/player_audio_system.h"
#include "game/audio/scene_audio_system.h"
#include "game/audio/trap_audio_system.h"
#include "game/audio/resources.h"

namespace game {

namespace {
// Starts a holder's registration and hands back the builder, so the caller can chain the clips
// onto it. The flag is inherited by the holders rather than declared in them; a type without it
// does not compile here.
template <class T>
eng::TypeBuilder<T> Resources(eng::TypeRegistry& registry, const char* name) {
  auto b = registry.Component<T>(name);
  b.Field("IsDontDestroyOnLoad", &T::IsDontDestroyOnLoad);
  return b;
}
}  // namespace

void RegisterAudioTypes(eng::TypeRegistry& registry) {
  Resources<PlayerResources>(registry, "PlayerResources")
      .Field("shotClip", &PlayerResources::shotClip)
      .Field("hitClip", &PlayerResources::hitClip)
      .Field("deathClip", &PlayerResources::deathClip)
      .Field("jumpClip", &PlayerResources::jumpClip)
      .Field("reloadClip", &PlayerResources::reloadClip)
      .Field("electroDeathClip", &PlayerResources::electroDeathClip);
  // The first two fields are lists of clips, from which one is drawn for each sound, and the third
  // is a single clip; the same Field call takes both kinds.
  Resources<EnemyResources>(registry, "EnemyResources")
      .Field("enemyDeath", &EnemyResources::enemyDeath)
      .Field("enemyHit", &EnemyResources::enemyHit)
      .Field("shootClip", &EnemyResources::shootClip);
  Resources<BomberResources>(registry, "BomberResources")
      .Field("fly", &BomberResources::fly)
      .Field("launchBomb", &BomberResources::launchBomb);
  Resources<CollectiblesResources>(registry, "CollectiblesResources")
      .Field("itemClip", &CollectiblesResources::itemClip)
      .Field("boxClip", &CollectiblesResources::boxClip);
  Resources<ExplodeResources>(registry, "ExplodeResources").Field("explode", &ExplodeResources::explode);
  Resources<MainMenuResources>(registry, "MainMenuResources")
      .Field("mainMenuMusic", &MainMenuResources::mainMenuMusic);
  Resources<MenuResources>(registry, "MenuResources").Field("click", &MenuResources::click);
  Resources<SceneResources>(registry, "SceneResources")
      .Field("sceneMusic", &SceneResources::sceneMusic)
      .Field("levelFailed", &SceneResources::levelFailed)
      .Field("levelWon", &SceneResources::levelWon)
      .Field("menu_score_count", &SceneResources::menu_score_count)
      .Field("menu_score_open", &SceneResources::menu_score_open);
  Resources<TrapResourses>(registry, "TrapResourses")
      .Field("trapIsWorkingClip", &TrapResourses::trapIsWorkingClip);

  // The menu, main menu, hero, explosion, scene and trap systems overwrite this reference in Awake
  // with a source they have just added, so a source assigned through content is not the one they
  // play on.
  registry.Component<MenuAudioSystem>("MenuAudioSystem").Field("_audio", &MenuAudioSystem::_audio);
  registry.Component<MainMenuAudioSystem>("MainMenuAudioSystem").Field("_audio", &MainMenuAudioSystem::_audio);
  registry.Component<PlayerAudioSystem>("PlayerAudioSystem").Field("_audio", &PlayerAudioSystem::_audio);
  registry.Component<EnemyAudioSystem>("EnemyAudioSystem").Field("_audio", &EnemyAudioSystem::_audio);
  registry.Component<CollectiblesAudioSystem>("CollectiblesAudioSystem")
      .Field("_audio", &CollectiblesAudioSystem::_audio);
  registry.Component<ExplodeAudioSystem>("ExplodeAudioSystem").Field("_audio", &ExplodeAudioSystem::_audio);
  registry.Component<SceneAudioSystem>("SceneAudioSystem").Field("_audio", &SceneAudioSystem::_audio);
  registry.Component<TrapAudioSystem>("TrapAudioSystem").Field("_audio", &TrapAudioSystem::_audio);
}

}  // namespace game
