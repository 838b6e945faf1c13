/*
 * Answers text lookups for one language in two ways: by enum key through a map built from the
 * string fields, and by name through a linear search of _screenTexts. OnLoaded checks the two
 * lists, while the map exists only once InitiateTxt has run. The lookups treat a gap differently:
 * SetText throws, Named hands the key back.
 */
#include "game/core/language_settings.h"

#include <algorithm>

#include "engine/content/content_error.h"
#include "engine/core/random.h"
#include "game/core/screen_text_keys.h"

namespace game {

void LanguageSettings::InitiateTxt() {
  using K = TextInGame;
  auto d = std::make_unique<std::map<TextInGame, std::string>>();
  *d = {
      {K::exit, exit},
      {K::exitMainMenu, exitMainMenu},
      {K::continueGame, continueGame},
      {K::next, next},
      {K::story, story},
      {K::easy, easy},
      {K::hard, hard},
      {K::medium, medium},
      {K::questionAbouExit, questionAbouExit},
      {K::questionAboutDifficalty, questionAboutDifficalty},
      {K::replay, replay},
      {K::language, language},
      {K::newGame, newGame},
      {K::finishText, finishText},
      {K::levelFailed, levelFailed},
      {K::levelWon, levelWon},
      {K::total, total},
      {K::yes, yes},
      {K::no, no},
      {K::questionAboutNewGame, questionAboutNewGame},
      {K::loading, loading},
      {K::dev_info, dev_info},
  };
  // The map holds copies, so a field changed later reaches SetText only after another InitiateTxt.
  // Replacing the map also ends the references SetText gave out before.
  _dictionary = std::move(d);
}

const std::string& LanguageSettings::SetText(TextInGame txt) const {
  if (_dictionary == nullptr) throw MissingKey("language table " + assetPath() + " was never initiated");
  auto it = _dictionary->find(txt);
  if (it == _dictionary->end()) {
    throw MissingKey("language table " + assetPath() + " has no text for key " + std::to_string(static_cast<int>(txt)));
  }
  return it->second;
}

// Where a key is listed twice, the first entry wins. The result must not outlive the table or the
// caller's key, whichever it points into.
std::string_view LanguageSettings::Named(std::string_view key) const {
  for (const NamedText& t : _screenTexts) {
    if (t.key == key) return t.text;
  }
  return key;
}

bool LanguageSettings::HasNamed(std::string_view key) const {
  return std::any_of(_screenTexts.begin(), _screenTexts.end(), [key](const NamedText& t) { return t.key == key; });
}

// OnLoaded refuses an empty list, so the range has at least one index: four lines ask for Range(0,
// 4).
std::string LanguageSettings::GetAdvise(eng::Random& random) const {
  return _advise[static_cast<std::size_t>(random.Range(0, static_cast<int>(_advise.size())))];
}

void LanguageSettings::OnLoaded() {
  // No line could be drawn from an empty list.
  if (_advise.empty()) throw eng::ContentError(assetPath(), "", "_advise", "needs at least one advice line");
  // A screen text left out showed its key in place of a title or a button.
  for (std::string_view key : kScreenTextKeys) {
    const auto given =
        std::find_if(_screenTexts.begin(), _screenTexts.end(), [key](const NamedText& t) { return t.key == key; });
    // An empty text counts as missing, since Named would return it as it is and the screen would
    // show nothing.
    if (given == _screenTexts.end() || given->text.empty()) {
      throw eng::ContentError(assetPath(), "", "_screenTexts",
                              "has no text for '" + std::string(key) + "', which the game's screens show");
    }
  }
}

}  // namespace game
