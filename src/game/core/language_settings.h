#pragma once
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/field_traits_fwd.h"
#include "engine/core/data_asset.h"
#include "engine/core/random.h"
#include "engine/render/sprite.h"

namespace game {

// One language table: a string per text key, the loading screen's advice lines and the logo.
class LanguageSettings : public eng::DataAsset {
 public:
  enum class TextInGame {
    exit = 0,
    exitMainMenu = 1,
    continueGame = 2,
    next = 3,
    story = 4,
    easy = 5,
    hard = 6,
    medium = 7,
    questionAbouExit = 8,
    questionAboutDifficalty = 9,
    replay = 10,
    language = 11,
    newGame = 12,
    finishText = 13,
    levelFailed = 14,
    levelWon = 15,
    hitByBullet = 16,
    hitByExplode = 17,
    starCollected = 18,
    enemyKilled = 19,
    total = 20,
    yes = 21,
    no = 22,
    questionAboutNewGame = 23,
    loading = 24,
    dev_info = 25,
  };

  // A key without an entry in the table (or a table never initiated).
  class MissingKey : public std::out_of_range {
   public:
    using std::out_of_range::out_of_range;
  };

  std::string exit;
  std::string exitMainMenu;
  std::string continueGame;
  std::string next;
  std::string story;
  std::string easy;
  std::string hard;
  std::string medium;
  std::string questionAbouExit;
  std::string questionAboutDifficalty;
  std::string replay;
  std::string language;
  std::string newGame;
  std::string finishText;
  std::string levelFailed;
  std::string levelWon;
  std::string total;
  std::string yes;
  std::string no;
  std::string questionAboutNewGame;
  std::string loading;
  std::string dev_info;
  std::vector<std::string> _advise;
  eng::Sprite _logo;
  eng::Sprite _banner;  // the stand-in advert's picture
  // The texts of screens that came after the keys above (settings, the timer), by name.
  struct NamedText {
    using ContentStruct = void;
    std::string key;
    std::string text;
  };
  std::vector<NamedText> _screenTexts;

  // Builds the lookup afresh from the 22 string fields.
  void InitiateTxt();
  // Throws MissingKey for the four keys without an entry, or before InitiateTxt.
  const std::string& SetText(TextInGame txt) const;
  // One advice line drawn with the engine's random generator.
  std::string GetAdvise(eng::Random& random) const;
  bool initiated() const { return _dictionary != nullptr; }
  // The screen text named `key`; the key itself when the table lacks it, so a gap shows on screen.
  // A view of the table's text (or of `key`), so a frame that shows one copies nothing.
  std::string_view Named(std::string_view key) const;
  bool HasNamed(std::string_view key) const;

  void OnLoaded() override;

 private:
  std::unique_ptr<std::map<TextInGame, std::string>> _dictionary;
};

}  // namespace game

template <>
struct eng::EnumNames<game::LanguageSettings::TextInGame> {
  using K = game::LanguageSettings::TextInGame;
  static constexpr std::pair<const char*, K> values[] = {
      {"exit", K::exit},
      {"exitMainMenu", K::exitMainMenu},
      {"continueGame", K::continueGame},
      {"next", K::next},
      {"story", K::story},
      {"easy", K::easy},
      {"hard", K::hard},
      {"medium", K::medium},
      {"questionAbouExit", K::questionAbouExit},
      {"questionAboutDifficalty", K::questionAboutDifficalty},
      {"replay", K::replay},
      {"language", K::language},
      {"newGame", K::newGame},
      {"finishText", K::finishText},
      {"levelFailed", K::levelFailed},
      {"levelWon", K::levelWon},
      {"hitByBullet", K::hitByBullet},
      {"hitByExplode", K::hitByExplode},
      {"starCollected", K::starCollected},
      {"enemyKilled", K::enemyKilled},
      {"total", K::total},
      {"yes", K::yes},
      {"no", K::no},
      {"questionAboutNewGame", K::questionAboutNewGame},
      {"loading", K::loading},
      {"dev_info", K::dev_info},
  };
};
