/*
 * Copies progress between the live GameManager and the engine's key-value store. Its functions
 * reach both through GameManager::Instance, so the manager must have registered itself before one
 * is called. Load checks the stored numbers before taking them over, and Save writes the manager's
 * numbers back. Marks for single levels lie under keys of their own, apart from the furthest
 * level.
 */
#include "game/core/save_load.h"

#include <string>

#include "engine/core/world.h"
#include "engine/storage/key_value_store.h"
#include "game/core/game_manager.h"
#include "game/core/stored_choice.h"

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
  gm.max_level = 0;
  if (store.Has(kMaxLevel)) {
    // A negative level (a damaged store) would be played as the first one again and again,
    // each win counting up towards zero.
    if (const int stored = store.Get(kMaxLevel); stored >= 0) {
      gm.max_level = stored;
    } else {
      WarnStoredValueRefused(gm.engine().log(), store, kMaxLevel, stored, "is no level");
    }
  }
  // Play resumes at the furthest level: with 5 stored, both numbers become 5. The currentLevel key
  // that Save writes is not read here.
  gm.current_level = gm.max_level;
  if (store.Has(kDifficulty)) {
    const int stored = store.Get(kDifficulty);
    // Checked before the cast, as an int outside the enum would name no difficulty. A refused
    // value leaves currDiffLevel as it was. The upper bound assumes hard is the last level.
    if (stored >= 0 && stored <= static_cast<int>(DifficultyLevelsController::DifficultyLevels::hard)) {
      gm._DiffController.currDiffLevel = static_cast<DifficultyLevelsController::DifficultyLevels>(stored);
    } else {
      WarnStoredValueRefused(gm.engine().log(), store, kDifficulty, stored, "is no difficulty");
    }
  }
}

// Going back to a lower level changes only the current one: with 5 stored and max_level at 3, the
// stored 5 stays.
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
  // Must go before Save, which keeps the higher of the two values: a stored 7 would outlast the
  // new 0. The marks set by SaveLevel stay, and the difficulty is written again unchanged.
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
