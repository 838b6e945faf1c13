/*
 * Looks for signs of graphics hardware without loading OpenGL, and fills `why` only when it
 * answers false.
 */
#include "engine/platform/gpu_presence.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace eng::platform {

bool MayHaveGpu(std::string& why) {
#if defined(__linux__) && !defined(__ANDROID__)
  const char* forced = std::getenv("LIBGL_ALWAYS_SOFTWARE");
  // An empty value or "0" counts as not set.
  if (forced != nullptr && *forced != '\0' && std::strcmp(forced, "0") != 0) {
    why = "LIBGL_ALWAYS_SOFTWARE is set";
    return false;
  }
  std::error_code ec;
  // With `ec` a missing /dev/dri gives an empty listing instead of an exception.
  for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec)) {
    if (entry.path().filename().string().rfind("renderD", 0) == 0) return true;
  }
  if (std::filesystem::exists("/dev/nvidia0", ec)) return true;
  why = "no graphics device (no /dev/dri render node)";
  return false;
#else
  (void)why;
  return true;
#endif
}

}  // namespace eng::platform
