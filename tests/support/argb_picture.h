#pragma once
#include <string>

#include <SDL.h>
#include <SDL_image.h>

namespace testing_support {

// A PNG read by SDL_image as ARGB8888, the screen's own format; nullptr when it cannot be read.
// The caller frees it.
inline SDL_Surface* LoadArgb(const std::string& path) {
  SDL_Surface* loaded = IMG_Load(path.c_str());
  if (loaded == nullptr) return nullptr;
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  return argb;
}

}  // namespace testing_support
