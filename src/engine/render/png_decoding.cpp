#include "engine/render/png_decoding.h"

#include <SDL.h>
#include <png.h>

namespace eng {

SDL_Surface* DecodePng(std::string_view bytes, std::string& error) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()) == 0) {
    error = image.message;
    return nullptr;
  }
  // ARGB8888 is a 32-bit word: on a little-endian machine its bytes are B, G, R, A.
  image.format = SDL_BYTEORDER == SDL_LIL_ENDIAN ? PNG_FORMAT_BGRA : PNG_FORMAT_ARGB;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(image.width),
                                                        static_cast<int>(image.height), 32, SDL_PIXELFORMAT_ARGB8888);
  if (surface == nullptr) {
    png_image_free(&image);
    error = std::string("no room for its pixels: ") + SDL_GetError();
    return nullptr;
  }
  // The stride counts 8-bit channels, so it is the surface's pitch in bytes.
  if (png_image_finish_read(&image, nullptr, surface->pixels, surface->pitch, nullptr) == 0) {
    error = image.message;
    SDL_FreeSurface(surface);
    return nullptr;
  }
  return surface;
}

}  // namespace eng
