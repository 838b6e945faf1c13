#pragma once
#include <string>

namespace eng::platform {

// The device's language as a lower-case ISO 639 code ("ru", "en", ...), or "" when unknown.
std::string SystemLanguage();
// "ru_RU.UTF-8" -> "ru"; "C", "POSIX" and empty give "".
std::string LanguageOfLocale(const std::string& locale);

}  // namespace eng::platform
