#pragma once
#include <string>

namespace eng::platform {

// The file of an installed font family as fontconfig matches it, or "" when there is no
// fontconfig (phones) or no match. `family` holds letters, digits and spaces only.
std::string FindSystemFont(const std::string& family);

}  // namespace eng::platform
