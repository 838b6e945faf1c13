#pragma once
#include "engine/core/data_asset.h"

namespace game {

// The six enemy and trap numbers of one difficulty level.
class GameSettings : public eng::DataAsset {
 public:
  int enemyBulletDamage = 0;
  float enemyShootRate = 0.0f;
  float enemyBulletSpeed = 0.0f;
  float trapOffRate = 0.0f;
  float trapOnRate = 0.0f;
  float trapGettingReadyRate = 0.0f;
};

}  // namespace game
