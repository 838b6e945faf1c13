#include "engine/content/type_builder.h"
#include "game/core/game_manager.h"
#include "game/core/go_to_scene.h"
#include "game/core/live_through_scenes.h"
#include "game/core/save_load.h"
#include "game/core/scene_controller.h"

namespace game {

void RegisterDifficultyTypes(eng::TypeRegistry& registry);

void RegisterCoreTypes(eng::TypeRegistry& registry) {
  registry.Asset<LanguageSettings>("LanguageSettings")
      .Field("exit", &LanguageSettings::exit)
      .Field("exitMainMenu", &LanguageSettings::exitMainMenu)
      .Field("continueGame", &LanguageSettings::continueGame)
      .Field("next", &LanguageSettings::next)
      .Field("story", &LanguageSettings::story)
      .Field("easy", &LanguageSettings::easy)
      .Field("hard", &LanguageSettings::hard)
      .Field("medium", &LanguageSettings::medium)
      .Field("questionAbouExit", &LanguageSettings::questionAbouExit)
      .Field("questionAboutDifficalty", &LanguageSettings::questionAboutDifficalty)
      .Field("replay", &LanguageSettings::replay)
      .Field("language", &LanguageSettings::language)
      .Field("newGame", &LanguageSettings::newGame)
      .Field("finishText", &LanguageSettings::finishText)
      .Field("levelFailed", &LanguageSettings::levelFailed)
      .Field("levelWon", &LanguageSettings::levelWon)
      .Field("total", &LanguageSettings::total)
      .Field("yes", &LanguageSettings::yes)
      .Field("no", &LanguageSettings::no)
      .Field("questionAboutNewGame", &LanguageSettings::questionAboutNewGame)
      .Field("loading", &LanguageSettings::loading)
      .Field("dev_info", &LanguageSettings::dev_info)
      .Field("_advise", &LanguageSettings::_advise)
      .Field("_logo", &LanguageSettings::_logo)
      .Field("_screenTexts", &LanguageSettings::_screenTexts);
  registry.Struct<LanguageSettings::NamedText>("NamedText")
      .Field("key", &LanguageSettings::NamedText::key)
      .Field("text", &LanguageSettings::NamedText::text);

  registry.Asset<GameSettings>("GameSettings")
      .Field("enemyBulletDamage", &GameSettings::enemyBulletDamage)
      .Field("enemyShootRate", &GameSettings::enemyShootRate)
      .Field("enemyBulletSpeed", &GameSettings::enemyBulletSpeed)
      .Field("trapOffRate", &GameSettings::trapOffRate)
      .Field("trapOnRate", &GameSettings::trapOnRate)
      .Field("trapGettingReadyRate", &GameSettings::trapGettingReadyRate);

  registry.Struct<DifficultyLevelsController>("DifficultyLevelsController")
      .Field("currDiffLevel", &DifficultyLevelsController::currDiffLevel)
      .Field("_easySettings", &DifficultyLevelsController::_easySettings, eng::Required)
      .Field("_normalSettings", &DifficultyLevelsController::_normalSettings, eng::Required)
      .Field("_hardSettings", &DifficultyLevelsController::_hardSettings, eng::Required)
      .Field("_currSettings", &DifficultyLevelsController::_currSettings);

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

  registry.Component<LiveThroughScenes>("LiveThroughScenes")
      .Field("IsDontDestroyOnLoad", &LiveThroughScenes::IsDontDestroyOnLoad);
  registry.Component<SaveLoad>("SaveLoad");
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
