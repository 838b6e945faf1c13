/*
 * Answers at compile time whether the build targets Android or iOS.
 */
#include "engine/platform/device_kind.h"

#include <SDL_platform.h>

namespace eng::platform {

bool IsPhone() {
#if defined(__ANDROID__) || defined(__IPHONEOS__)
  return true;
#else
  return false;
#endif
}

}  // namespace eng::platform
