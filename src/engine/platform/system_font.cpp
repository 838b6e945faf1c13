/*
 * Asks the fc-match command for a family's font file and returns the path if something exists
 * there.
 */
#include "engine/platform/system_font.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "engine/platform/files.h"

namespace eng::platform {

std::string FindSystemFont(const std::string& family) {
#if defined(__linux__) && !defined(__ANDROID__)
  // A quote in the name would end the quoted argument in the shell command, so anything but
  // letters, digits and spaces is refused, as is an empty name.
  bool plain = !family.empty() && std::all_of(family.begin(), family.end(), [](unsigned char c) {
    return std::isalnum(c) || c == ' ';
  });
  if (!plain) return {};
  // The family is plain text, so quoting it keeps the command exactly this one.
  const std::string command = "fc-match -f '%{file}' '" + family + "' 2>/dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return {};
  std::string out;
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) out += buffer;
  pclose(pipe);
  while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
  // With fc-match not installed the output is empty, which gives the empty result.
  return !out.empty() && FileExists(out) ? out : std::string();
#else
  (void)family;
  return {};
#endif
}

}  // namespace eng::platform
