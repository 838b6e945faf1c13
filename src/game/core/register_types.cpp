/*
 * Tells the engine's type registry which core classes exist, under which names, and which of their
 * fields and operations can be reached by string. The language and difficulty data are described
 * first, then the components that use them. The strings are the names content goes by, so renaming
 * a C++ member does not call for a new string, while changing a string breaks the content that
 * uses the old one.
 */
#include "engine/content/type_builder.h"
#include "game/core/game_manager.h"
#include "game/core/go_to_scene.h"
#include "game/core/live_through_scenes.h"
#include "game/core/save_load.h"
#include "game/core/scene_controller.h"

namespace game {

// Declared by hand, so a change to the definition's parameters must be repeated here or the link
// fails.
void RegisterDifficultyTypes(eng::TypeRegistry& registry);

// The enum keys hitByBullet, hitByExplode, starCollected and enemyKilled have no string field and
// so no entry below. _advise and _screenTexts are not marked Required, but
// LanguageSettings::OnLoaded checks what they hold.
void RegisterCoreTypes(eng::TypeRegistry& registry) {
  // A table without one of its texts showed a blank button or title.
  registry.Asset<LanguageSettings>("LanguageSettings")
      .Field("exit", &LanguageSettings::exit, eng::Required)
      .Field("exitMainMenu", &LanguageSettings::exitMainMenu, eng::Required)
      .Field("continueGame", &LanguageSettings::continueGame, eng::Required)
      .Field("next", &LanguageSettings::next, eng::Required)
      .Field("story", &LanguageSettings::story, eng::Required)
      .Field("easy", &LanguageSettings::easy, eng::Required)
      .Field("hard", &LanguageSettings::hard, eng::Required)
      .Field("medium", &LanguageSettings::medium, eng::Required)
      .Field("questionAbouExit", &LanguageSettings::questionAbouExit, eng::Required)
      .Field("questionAboutDifficalty", &LanguageSettings::questionAboutDifficalty, eng::Required)
      .Field("replay", &LanguageSettings::replay, eng::Required)
      .Field("language", &LanguageSettings::language, eng::Required)
      .Field("newGame", &LanguageSettings::newGame, eng::Required)
      .Field("finishText", &LanguageSettings::finishText, eng::Required)
      .Field("levelFailed", &LanguageSettings::levelFailed, eng::Required)
      .Field("levelWon", &LanguageSettings::levelWon, eng::Required)
      .Field("total", &LanguageSettings::total, eng::Required)
      .Field("yes", &LanguageSettings::yes, eng::Required)
      .Field("no", &LanguageSettings::no, eng::Required)
      .Field("questionAboutNewGame", &LanguageSettings::questionAboutNewGame, eng::Required)
      .Field("loading", &LanguageSettings::loading, eng::Required)
      .Field("dev_info", &LanguageSettings::dev_info, eng::Required)
      .Field("_advise", &LanguageSettings::_advise)
      .Field("_logo", &LanguageSettings::_logo)
      .Field("_banner", &LanguageSettings::_banner)
      .Field("_screenTexts", &LanguageSettings::_screenTexts);
  // The element type of _screenTexts. An entry with an empty text is refused by OnLoaded only when
  // its key is one of kScreenTextKeys.
  registry.Struct<LanguageSettings::NamedText>("NamedText")
      .Field("key", &LanguageSettings::NamedText::key)
      .Field("text", &LanguageSettings::NamedText::text);

  // The class starts all six numbers at zero, and none is marked Required here.
  registry.Asset<GameSettings>("GameSettings")
      .Field("enemyBulletDamage", &GameSettings::enemyBulletDamage)
      .Field("enemyShootRate", &GameSettings::enemyShootRate)
      .Field("enemyBulletSpeed", &GameSettings::enemyBulletSpeed)
      .Field("trapOffRate", &GameSettings::trapOffRate)
      .Field("trapOnRate", &GameSettings::trapOnRate)
      .Field("trapGettingReadyRate", &GameSettings::trapGettingReadyRate);

  // A struct and not a component, because GameManager holds it by value in _DiffController. A
  // currDiffLevel given here lasts only until SaveLoad::Load finds a stored difficulty in range.
  registry.Struct<DifficultyLevelsController>("DifficultyLevelsController")
      .Field("currDiffLevel", &DifficultyLevelsController::currDiffLevel)
      .Field("_easySettings", &DifficultyLevelsController::_easySettings, eng::Required)
      .Field("_normalSettings", &DifficultyLevelsController::_normalSettings, eng::Required)
      .Field("_hardSettings", &DifficultyLevelsController::_hardSettings, eng::Required)
      .Field("_currSettings", &DifficultyLevelsController::_currSettings);

  // Values given for current_level and max_level do not outlast start-up: Load sets both from the
  // store, or to 0 when it holds no usable level. _languageSettings is likewise replaced in
  // DoAwake by one of the two Required tables. The order of _scenes is the order of play, since
  // Loading uses current_level as an index into it.
  registry.Component<GameManager>("GameManager")
      .Field("IsDontDestroyOnLoad", &GameManager::IsDontDestroyOnLoad)
      .Field("current_level", &GameManager::current_level)
      .Field("max_level", &GameManager::max_level)
      .Field("_DiffController", &GameManager::_DiffController)
      .Field("_languageSettings", &GameManager::_languageSettings)
      .Field("_rusSettings", &GameManager::_rusSettings, eng::Required)
      .Field("_engSettings", &GameManager::_engSettings, eng::Required)
      .Field("_scenes", &GameManager::_scenes)
      .Field("target", &GameManager::target)
      .Operation("Pause", &GameManager::Pause)
      .Operation("Play", &GameManager::Play)
      .Operation("NextLevel", &GameManager::NextLevel)
      .Operation("SetGameSettings", &GameManager::SetGameSettings);

  // The flag is inherited from the singleton base, whose Awake asks the engine to keep the object
  // across scene loads only when it is true.
  registry.Component<LiveThroughScenes>("LiveThroughScenes")
      .Field("IsDontDestroyOnLoad", &LiveThroughScenes::IsDontDestroyOnLoad);
  // Has no fields to register: its functions are static and work on GameManager::Instance, so they
  // need no SaveLoad object.
  registry.Component<SaveLoad>("SaveLoad");
  // DoLevelWon and DoLevelFailed are also called by these names through Invoke once the outcome's
  // delay is over, so a rename has to reach those strings too.
  registry.Component<SceneController>("SceneController")
      .Field("IsDontDestroyOnLoad", &SceneController::IsDontDestroyOnLoad)
      .Field("won_canvas", &SceneController::won_canvas, eng::Required)
      .Field("failed_canvas", &SceneController::failed_canvas, eng::Required)
      .Operation("DoLevelWon", &SceneController::DoLevelWon)
      .Operation("DoLevelFailed", &SceneController::DoLevelFailed);
  registry.Component<GoToScene>("GoToScene").Field("sceneName", &GoToScene::sceneName);
  RegisterDifficultyTypes(registry);
}

}  // namespace game
