/*
 * Software rendering can copy pixels straight from a texture's memory, and this code makes
 * textures that allow it and hands out their addresses. Of locks a texture on first request and
 * keeps the result in entries_; Release unlocks what was locked and forgets it all.
 */
#include "engine/render/readable_texture.h"

#include <cstring>

namespace eng {

SDL_Texture* MakeReadableTexture(SDL_Renderer* renderer, SDL_Surface* image) {
  SDL_RendererInfo info{};
  const bool software = SDL_GetRendererInfo(renderer, &info) == 0 && info.name != nullptr &&
                        std::strcmp(info.name, "software") == 0;
  // SDL_UpdateTexture converts nothing, so only pixels already in ARGB8888 and readable without
  // locking the surface may take the path below.
  if (!software || image->format->format != SDL_PIXELFORMAT_ARGB8888 || SDL_MUSTLOCK(image))
    return SDL_CreateTextureFromSurface(renderer, image);
  SDL_Texture* texture =
      SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, image->w, image->h);
  if (texture == nullptr) return SDL_CreateTextureFromSurface(renderer, image);
  if (SDL_UpdateTexture(texture, nullptr, image->pixels, image->pitch) != 0) {
    SDL_DestroyTexture(texture);
    return SDL_CreateTextureFromSurface(renderer, image);
  }
  return texture;
}

const Texels* TexelLocks::Of(SDL_Texture* texture) {
  for (const Entry& e : entries_)
    if (e.texture == texture) return e.texels.pixels != nullptr ? &e.texels : nullptr;
  // The constructor reserved kMost places, so stopping here keeps push_back from reallocating and
  // leaving earlier callers' Texels pointers dangling.
  if (entries_.size() == kMost) return nullptr;
  Entry e{texture, {}};
  Uint32 format = 0;
  int access = 0;
  if (SDL_QueryTexture(texture, &format, &access, &e.texels.w, &e.texels.h) == 0 &&
      access == SDL_TEXTUREACCESS_STREAMING && format == SDL_PIXELFORMAT_ARGB8888) {
    void* pixels = nullptr;
    if (SDL_LockTexture(texture, nullptr, &pixels, &e.texels.pitch) == 0) e.texels.pixels = static_cast<const std::uint8_t*>(pixels);
  }
  // Failures are stored too, with null pixels, so later calls skip the query and lock until
  // Release.
  entries_.push_back(e);
  return entries_.back().texels.pixels != nullptr ? &entries_.back().texels : nullptr;
}

void TexelLocks::Release() {
  for (const Entry& e : entries_)
    if (e.texels.pixels != nullptr) SDL_UnlockTexture(e.texture);
  entries_.clear();
}

}  // namespace eng
