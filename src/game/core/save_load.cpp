#include "game/core/save_load.h"

#include <string>

#include "engine/core/world.h"
#include "engine/storage/key_value_store.h"
#include "game/core/game_manager.h"

namespace game {

namespace {
constexpr const char* kMaxLevel = "max_level";
constexpr const char* kCurrentLevel = "currentLevel";
constexpr const char* kDifficulty = "difficultLevel";

eng::KeyValueStore& Store() { return GameManager::Instance->engine().store(); }
std::string LevelKey(int n) { return "level" + std::to_string(n); }
}  // namespace

void SaveLoad::Load() {
  GameManager& gm = *GameManager::Instance;
  eng::KeyValueStore& store = Store();
  if (store.Has(kMaxLevel)) {
    gm.max_level = store.Get(kMaxLevel);
    gm.current_level = gm.max_level;
  } else {
    gm.max_level = 0;
    gm.current_level = 0;
  }
  if (store.Has(kDifficulty)) {
    gm._DiffController.currDiffLevel = static_cast<DifficultyLevelsController::DifficultyLevels>(store.Get(kDifficulty));
  }
}

void SaveLoad::Save() {
  GameManager& gm = *GameManager::Instance;
  eng::KeyValueStore& store = Store();
  store.Set(kCurrentLevel, gm.current_level);
  // The stored furthest level never goes down.
  if (!store.Has(kMaxLevel) || store.Get(kMaxLevel) < gm.max_level) store.Set(kMaxLevel, gm.max_level);
  store.Set(kDifficulty, static_cast<int>(gm._DiffController.currDiffLevel));
}

void SaveLoad::ReserveSaveKeys() {
  eng::KeyValueStore& store = Store();
  for (const char* key : {kCurrentLevel, kMaxLevel, kDifficulty}) store.Reserve(key);
}

void SaveLoad::SaveLevel() { Store().Set(LevelKey(GameManager::Instance->current_level), 1); }

void SaveLoad::ClearForNewGame() {
  GameManager& gm = *GameManager::Instance;
  Store().Delete(kMaxLevel);
  gm.max_level = 0;
  Store().Delete(kCurrentLevel);
  gm.current_level = 0;
  Save();
}

void SaveLoad::GetMaxLevel() { GameManager::Instance->max_level = Store().Get(kMaxLevel, 0); }

void SaveLoad::DeleLevel() {
  for (int n = 1; n <= 10; ++n) {
    if (Store().Has(LevelKey(n))) Store().Delete(LevelKey(n));
  }
}

}  // namespace game
