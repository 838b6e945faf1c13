/*
 * Start announces the marker's kind, which ScoreSystem adds to the level's total.
 */
#include "game/score/score_item.h"

namespace game {

void ScoreItem::Start() { _scoreInitHandler.Raise(_scoreItemtype); }

}  // namespace game
