#pragma once
#include "engine/core/component.h"

namespace game {

// Moves progress between GameManager.Instance and the persistent store.
class SaveLoad : public eng::Component {
 public:
  static void Load();
  static void Save();
  static void SaveLevel();
  static void ClearForNewGame();
  static void GetMaxLevel();
  static void DeleLevel();
};

}  // namespace game
