#include "engine/render/scaled_copy.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace eng {

ScaledCopier::~ScaledCopier() { Drop(); }

ScaledCopier::ScaledCopier(ScaledCopier&& other) noexcept { *this = std::move(other); }

ScaledCopier& ScaledCopier::operator=(ScaledCopier&& other) noexcept {
  if (this != &other) {
    Drop();
    std::swap(owner_, other.owner_);
    std::swap(scratch_, other.scratch_);
    std::swap(scratchW_, other.scratchW_);
    std::swap(scratchH_, other.scratchH_);
  }
  return *this;
}

void ScaledCopier::Drop() {
  if (scratch_ != nullptr) SDL_DestroyTexture(scratch_);
  scratch_ = nullptr;
  owner_ = nullptr;
  scratchW_ = scratchH_ = 0;
}

void ScaledCopier::Begin(SDL_Renderer* renderer) {
  renderer_ = renderer;
  active_ = false;
  if (renderer == nullptr || SDL_GetRenderTarget(renderer) != nullptr || SDL_RenderIsClipEnabled(renderer)) return;
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) != 0 || info.name == nullptr || std::strcmp(info.name, "software") != 0) return;
  float sx = 0.0f, sy = 0.0f;
  SDL_RenderGetScale(renderer, &sx, &sy);
  // A window stretched to another size scales every copy anyway: SDL's way is as good there.
  if (sx != 1.0f || sy != 1.0f) return;
  SDL_RenderGetViewport(renderer, &viewport_);
  if (SDL_GetRendererOutputSize(renderer, &outputW_, &outputH_) != 0) return;
  active_ = true;
}

bool ScaledCopier::Scratch(int w, int h) {
  if (scratch_ != nullptr && owner_ == renderer_ && w <= scratchW_ && h <= scratchH_) return true;
  int keepW = owner_ == renderer_ ? scratchW_ : 0, keepH = owner_ == renderer_ ? scratchH_ : 0;
  Drop();
  // At least a screenful, so it is made once.
  scratchW_ = std::max({w, keepW, viewport_.w + 8});
  scratchH_ = std::max({h, keepH, viewport_.h + 8});
  scratch_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, scratchW_, scratchH_);
  if (scratch_ == nullptr) {
    scratchW_ = scratchH_ = 0;
    return false;
  }
  owner_ = renderer_;
  return true;
}

bool ScaledCopier::Draw(SDL_Texture* texture, const SDL_Rect& src, const SDL_FRect& dst, const SDL_FRect& whole,
                        SDL_Color color, SDL_BlendMode blend) {
  if (!active_ || texture == nullptr || src.w <= 0 || src.h <= 0) return false;
  // Where SDL puts it, in output pixels: it cuts the corners to whole pixels the same way.
  const int x = static_cast<int>(static_cast<float>(viewport_.x) + dst.x);
  const int y = static_cast<int>(static_cast<float>(viewport_.y) + dst.y);
  const int w = static_cast<int>(dst.w), h = static_cast<int>(dst.h);
  if (w <= 0 || h <= 0 || w % src.w != 0 || h % src.h != 0) return false;
  const int kx = w / src.w, ky = h / src.h;
  if (kx == 1 && ky == 1) return false;
  const int wx = static_cast<int>(static_cast<float>(viewport_.x) + whole.x);
  const int wy = static_cast<int>(static_cast<float>(viewport_.y) + whole.y);
  if (wx >= 0 && wy >= 0 && wx + static_cast<int>(whole.w) <= outputW_ && wy + static_cast<int>(whole.h) <= outputH_)
    return false;

  // The texels that land in the view, whole ones, from the first partly seen to the last.
  const int left = std::max(x, viewport_.x), right = std::min(x + w, viewport_.x + viewport_.w);
  const int top = std::max(y, viewport_.y), bottom = std::min(y + h, viewport_.y + viewport_.h);
  if (left >= right || top >= bottom) return true;  // SDL would scale it all and show none of it
  const int tx0 = (left - x) / kx, tx1 = (right - x + kx - 1) / kx;
  const int ty0 = (top - y) / ky, ty1 = (bottom - y + ky - 1) / ky;
  const SDL_Rect part{src.x + tx0, src.y + ty0, tx1 - tx0, ty1 - ty0};
  const SDL_Rect scaled{0, 0, part.w * kx, part.h * ky};
  if (!Scratch(scaled.w, scaled.h)) return false;

  // Scaled unblended and untinted into the scratch, then copied 1:1 with the copy's blending and
  // tint, clipped to the view: SDL's own two steps, over the part in view only.
  SDL_BlendMode textureBlend = SDL_BLENDMODE_BLEND;
  Uint8 r = 255, g = 255, b = 255, a = 255;
  SDL_GetTextureBlendMode(texture, &textureBlend);
  SDL_GetTextureColorMod(texture, &r, &g, &b);
  SDL_GetTextureAlphaMod(texture, &a);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
  SDL_SetTextureColorMod(texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(texture, 255);
  SDL_SetRenderTarget(renderer_, scratch_);
  SDL_RenderCopy(renderer_, texture, &part, &scaled);
  SDL_SetRenderTarget(renderer_, nullptr);
  SDL_SetTextureBlendMode(texture, textureBlend);
  SDL_SetTextureColorMod(texture, r, g, b);
  SDL_SetTextureAlphaMod(texture, a);

  SDL_SetTextureBlendMode(scratch_, blend);
  SDL_SetTextureColorMod(scratch_, color.r, color.g, color.b);
  SDL_SetTextureAlphaMod(scratch_, color.a);
  const SDL_Rect at{x - viewport_.x + tx0 * kx, y - viewport_.y + ty0 * ky, scaled.w, scaled.h};
  SDL_RenderCopy(renderer_, scratch_, &scaled, &at);
  return true;
}

}  // namespace eng
