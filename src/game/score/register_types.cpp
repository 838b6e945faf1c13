/*
 * Describes the score types to the registry: each gets a name, its fields are tied to member
 * pointers and some of its methods to named operations. The strings stand apart from the C++
 * names, so a member can be renamed in code while its string, and the content that uses it, stays
 * as it is.
 */
#include "engine/content/type_builder.h"
#include "game/player/ui_element.h"
#include "game/score/score_element.h"
#include "game/score/score_item.h"
#include "game/score/score_settings.h"
#include "game/score/score_system.h"
#include "game/score/win_canvas_controller.h"

namespace game {

void RegisterScoreTypes(eng::TypeRegistry& registry) {
  registry.Asset<ScoreSettings>("ScoreSettings")
      .Field("EnemyKill", &ScoreSettings::EnemyKill)
      .Field("StarItemTaken", &ScoreSettings::StarItemTaken);

  // The scoring methods dereference _scoreSettings with no null test, so it has to be set before
  // the first star, kill or marker. CountScoreInScene is no operation; it is reached through the
  // ScoreItem event.
  registry.Component<ScoreSystem>("ScoreSystem")
      .Field("IsDontDestroyOnLoad", &ScoreSystem::IsDontDestroyOnLoad)
      .Field("_scoreSettings", &ScoreSystem::_scoreSettings, eng::Required)
      .Field("score", &ScoreSystem::score)
      .Field("score_in_scene", &ScoreSystem::score_in_scene)
      .Operation("AddStarScore", &ScoreSystem::AddStarScore)
      .Operation("AddEnemyKillScore", &ScoreSystem::AddEnemyKillScore);

  registry.Component<ScoreItem>("ScoreItem").Field("_scoreItemtype", &ScoreItem::_scoreItemtype);

  // UpdateElement is an operation here and also the handler that ScoreElement subscribes in Awake.
  registry.Component<ScoreElement>("ScoreElement")
      .Base<UIElement>()
      .Field("_text", &ScoreElement::_text, eng::Required)
      .Field("tmp", &ScoreElement::tmp)
      .Field("score", &ScoreElement::score)
      .Field("working", &ScoreElement::working)
      .Operation("UpdateElement", &ScoreElement::UpdateElement);

  // A star flag that starts out true makes the stepped count pass over that star without lighting
  // it.
  registry.Component<WinCanvasController>("WinCanvasController")
      .Field("_text", &WinCanvasController::_text, eng::Required)
      .Field("total", &WinCanvasController::total)
      .Field("total_in_scene", &WinCanvasController::total_in_scene)
      .Field("rate", &WinCanvasController::rate)
      .Field("color_on", &WinCanvasController::color_on)
      .Field("_star_brass", &WinCanvasController::_star_brass, eng::Required)
      .Field("_star_silver", &WinCanvasController::_star_silver, eng::Required)
      .Field("_star_gold", &WinCanvasController::_star_gold, eng::Required)
      .Field("brass", &WinCanvasController::brass)
      .Field("silver", &WinCanvasController::silver)
      .Field("gold", &WinCanvasController::gold);
}

}  // namespace game
