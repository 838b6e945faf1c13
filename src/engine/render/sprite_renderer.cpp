#include "engine/render/sprite_renderer.h"

#include "engine/core/game_object.h"
#include "engine/render/draw_list.h"
#include "engine/render/quad_math.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {
// Where the frame lies in the world, turned by `degrees`.
PlacedFrame Place(const SpriteRenderer& r, Vec2 position, Vec3 scale, float degrees) {
  Vec2 s{scale.x * (r.flipX ? -1.0f : 1.0f), scale.y * (r.flipY ? -1.0f : 1.0f)};
  return PlaceFrame(r.sprite.Frame(), r.sprite.atlas->pixelsPerUnit(), position, s, degrees);
}
}  // namespace

bool SpriteRenderer::SetFrame(std::string_view frameName) {
  Sprite next = sprite.WithFrame(frameName);
  if (!next) return false;
  sprite = next;
  return true;
}

bool SpriteRenderer::SubmitPieces(DrawList& list, SDL_Texture* texture, const SDL_FRect& dst, int scale, bool mirrored,
                                  SDL_Color tint, SDL_Renderer* target) {
  const std::vector<PicturePiece>& pieces = sprite.atlas->PiecesOf(sprite.frame);
  if (pieces.empty()) return false;
  SDL_Texture* twin = mirrored ? sprite.atlas->MirroredTextureFor(target) : nullptr;
  const AtlasFrame& f = sprite.Frame();
  const auto k = static_cast<float>(scale);
  for (const PicturePiece& p : pieces) {
    // Mirrored, a piece sits as far from the right edge as it sat from the left.
    int x = mirrored ? f.w - p.rect.x - p.rect.w : p.rect.x;
    SDL_Rect src{f.x + p.rect.x, f.y + p.rect.y, p.rect.w, p.rect.h};
    SDL_FRect to{dst.x + k * static_cast<float>(x), dst.y + k * static_cast<float>(p.rect.y),
                 k * static_cast<float>(p.rect.w), k * static_cast<float>(p.rect.h)};
    if (twin != nullptr) {
      list.AddMirroredCopy(texture, twin, sprite.atlas->width(), src, to, tint, p.opaque, &dst);
    } else {
      list.AddCopy(texture, src, to, tint, p.opaque, mirrored, &dst);
    }
  }
  return true;
}

void SpriteRenderer::SubmitStretched(DrawList& list, SDL_Texture* texture, const SDL_FRect& dst, SDL_Color tint) {
  // Wholly opaque, it hides what lies behind it and is copied unblended (a sky).
  const std::vector<PicturePiece>& pieces = sprite.atlas->PiecesOf(sprite.frame);
  const AtlasFrame& f = sprite.Frame();
  list.AddCopy(texture, FrameRect(f), dst, tint, pieces.size() == 1 && pieces[0].opaque);
  const float kx = dst.w / static_cast<float>(f.shownWidth()), ky = dst.h / static_cast<float>(f.shownHeight());
  for (const FrameOverlay& o : f.over) {
    const AtlasFrame& g = sprite.atlas->frame(o.frame);
    list.AddOverlay(FrameRect(g), SDL_FRect{dst.x + kx * static_cast<float>(o.x), dst.y + ky * static_cast<float>(o.y),
                                            kx * static_cast<float>(g.w), ky * static_cast<float>(g.h)});
  }
}

bool SpriteRenderer::WorldBounds(WorldRect& out) const {
  if (!sprite) return false;
  const GameObject& o = gameObject();
  out = BoundsOf(Place(*this, o.position().xy(), o.lossyScale(), o.rotation()));
  return true;
}

void SpriteRenderer::Submit(DrawList& list, const CameraView& view, SDL_Renderer* target) {
  const GameObject& o = gameObject();
  const Vec2 position = o.position().xy();
  Draw(list, view, Place(*this, position, o.lossyScale(), 0.0f), position, o.rotation(), target);
}

bool SpriteRenderer::SubmitInView(DrawList& list, const CameraView& view, const WorldRect& seen, SDL_Renderer* target) {
  if (!sprite) return false;
  // Placed once for its box and its copy; a turned one is placed turned for its box too.
  const GameObject& o = gameObject();
  const Vec2 position = o.position().xy();
  const Vec3 scale = o.lossyScale();
  const float degrees = o.rotation();
  const PlacedFrame upright = Place(*this, position, scale, 0.0f);
  const WorldRect box = BoundsOf(degrees == 0.0f ? upright : Place(*this, position, scale, degrees));
  if (!box.Overlaps(seen)) return false;
  Draw(list, view, upright, position, degrees, target);
  return true;
}

void SpriteRenderer::Draw(DrawList& list, const CameraView& view, const PlacedFrame& upright, Vec2 position,
                          float degrees, SDL_Renderer* target) {
  if (color.a <= 0.0f) return;  // still counts as in view, as a faded-out sprite should
  SDL_FPoint corners[4];
  ToScreen(upright, view, true, corners);
  SDL_Color tint = ToSdlColor(color);
  sprite.atlas->KeepMirrored();  // a sprite may turn round at any time
  if (degrees == 0.0f && corners[3].y > corners[0].y) {
    // Upright: an exact copy, flipped when mirrored.
    bool mirrored = corners[1].x < corners[0].x;
    float left = std::min(corners[0].x, corners[1].x), width = std::fabs(corners[1].x - corners[0].x);
    SDL_FRect dst{left, corners[0].y, width, corners[3].y - corners[0].y};
    const AtlasFrame& f = sprite.Frame();
    // Made first: the pieces are cut while the texture is made.
    SDL_Texture* texture = sprite.atlas->TextureFor(target);
    if (f.stretched() && !mirrored) {
      SubmitStretched(list, texture, dst, tint);
      return;
    }
    // Drawn a whole number of times its size (1 or, in the closer view, 2): piece by piece.
    const int across = static_cast<int>(dst.w);
    const int scale = across == f.w ? 1 : across / f.w;  // no division for the common 1:1
    if (scale >= 1 && dst.w == static_cast<float>(scale * f.w) && dst.h == static_cast<float>(scale * f.h) &&
        SubmitPieces(list, texture, dst, scale, mirrored, tint, target))
      return;
    SDL_Texture* twin = mirrored ? sprite.atlas->MirroredTextureFor(target) : nullptr;
    if (twin != nullptr) {
      list.AddMirroredCopy(texture, twin, sprite.atlas->width(), FrameRect(f), dst, tint);
    } else {
      list.AddCopy(texture, FrameRect(f), dst, tint, false, mirrored);
    }
    return;
  }
  // Turned or upside down: the unturned picture, flipped and turned about its pivot by SDL.
  bool mirrored = corners[1].x < corners[0].x, upsideDown = corners[3].y < corners[0].y;
  float left = std::min(corners[0].x, corners[1].x), top = std::min(corners[0].y, corners[3].y);
  SDL_FRect dst{left, top, std::fabs(corners[1].x - corners[0].x), std::fabs(corners[3].y - corners[0].y)};
  Vec2 pivot = view.ToScreen(position);
  // Counter-clockwise in the world, y up, is counter-clockwise on the screen too: SDL turns clockwise.
  list.AddTurnedCopy(sprite.atlas->TextureFor(target), FrameRect(sprite.Frame()), dst,
                     SDL_FPoint{pivot.x - left, pivot.y - top}, -degrees, mirrored, upsideDown, tint);
}

}  // namespace eng
