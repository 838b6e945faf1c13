#pragma once
#include "engine/core/component.h"

namespace game {

// Moves progress between GameManager.Instance and the persistent store.
class SaveLoad : public eng::Component {
 public:
  static void Load();
  static void Save();
  // Room for the keys Save adds, so the frame a level is won saves without the heap.
  static void ReserveSaveKeys();
  static void SaveLevel();
  static void ClearForNewGame();
  static void GetMaxLevel();
  static void DeleLevel();
};

}  // namespace game
