#include "engine/platform/system_language.h"

#include <SDL.h>

#include <cctype>
#include <cstdlib>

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

std::string SystemLanguage() {
#if defined(__linux__) && !defined(__ANDROID__)
  // SDL reads only LANG and LANGUAGE; the usual precedence puts LC_ALL and LC_MESSAGES first.
  for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(var);
    if (value != nullptr && *value != '\0') {
      std::string lang = LanguageOfLocale(value);
      if (!lang.empty()) return lang;
      break;  // a set but neutral locale ("C") decides: no language
    }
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
