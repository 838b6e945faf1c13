#pragma once
#include "engine/core/data_asset.h"

namespace game {

// Points for each thing the player can earn them with.
class ScoreSettings : public eng::DataAsset {
 public:
  int EnemyKill = 0;
  int StarItemTaken = 0;
};

}  // namespace game
