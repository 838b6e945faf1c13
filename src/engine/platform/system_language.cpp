#include "engine/platform/system_language.h"

#include <SDL.h>

#include <cctype>
#include <cstdlib>
#include <string_view>

namespace eng::platform {

std::string LanguageOfLocale(const std::string& locale) {
  std::string code;
  for (char ch : locale) {
    if (!std::isalpha(static_cast<unsigned char>(ch))) break;
    code += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  }
  if (code == "c" || code == "posix") return "";
  return code;
}

namespace {
// The first language of a LANGUAGE list ("ru_RU:en"), or "" when it names none.
std::string FirstListedLanguage(const char* list) {
  if (list == nullptr) return {};
  std::string_view rest = list;
  while (!rest.empty()) {
    const std::size_t colon = rest.find(':');
    const std::string lang = LanguageOfLocale(std::string(rest.substr(0, colon)));
    if (!lang.empty()) return lang;
    if (colon == std::string_view::npos) break;
    rest.remove_prefix(colon + 1);
  }
  return {};
}
}  // namespace

std::string SystemLanguage() {
#if defined(__linux__) && !defined(__ANDROID__)
  // SDL reads only LANGUAGE and LANG; gettext's rules for messages put LC_ALL and LC_MESSAGES
  // before LANG, and LANGUAGE, the user's list of languages, before all of them unless the
  // locale is neutral ("C"), which means untranslated texts whatever LANGUAGE says.
  for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(var);
    if (value == nullptr || *value == '\0') continue;
    const std::string lang = LanguageOfLocale(value);
    if (lang.empty()) return lang;
    const std::string first = FirstListedLanguage(std::getenv("LANGUAGE"));
    return first.empty() ? lang : first;
  }
#endif
  SDL_Locale* locales = SDL_GetPreferredLocales();
  std::string lang;
  if (locales != nullptr) {
    if (locales[0].language != nullptr) lang = LanguageOfLocale(locales[0].language);
    SDL_free(locales);
  }
  return lang;
}

}  // namespace eng::platform
