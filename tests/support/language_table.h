#pragma once
#include <string>

#include <nlohmann/json.hpp>

#include "game/core/screen_text_keys.h"

namespace testing_support {

// A language table a fixture can load: every text and screen text the game requires (each its own
// key), with `fields` set over them.
inline std::string LanguageTable(const nlohmann::json& fields) {
  nlohmann::json table = {{"type", "LanguageSettings"}};
  for (const char* key : {"exit", "exitMainMenu", "continueGame", "next", "story", "easy", "hard", "medium",
                          "questionAbouExit", "questionAboutDifficalty", "replay", "language", "newGame",
                          "finishText", "levelFailed", "levelWon", "total", "yes", "no", "questionAboutNewGame",
                          "loading", "dev_info"}) {
    table[key] = key;
  }
  nlohmann::json screenTexts = nlohmann::json::array();
  for (std::string_view key : game::kScreenTextKeys) screenTexts.push_back({{"key", key}, {"text", key}});
  table["_screenTexts"] = std::move(screenTexts);
  table.update(fields);
  return table.dump();
}

}  // namespace testing_support
