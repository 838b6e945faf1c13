#pragma once
#include <string_view>

#include "engine/core/math.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"

namespace eng {

struct PlacedFrame;

// Draws one sprite at its object's position, scale (a negative x mirrors) and rotation, tinted by
// `color` (alpha included). `flipX`/`flipY` mirror about the pivot on top of the scale.
class SpriteRenderer : public Renderer {
 public:
  Sprite sprite;
  Color color;
  bool flipX = false;
  bool flipY = false;

  // Swaps to another frame of the same sheet by name; false (and unchanged) when there is none.
  bool SetFrame(std::string_view frameName);

  bool WorldBounds(WorldRect& out) const override;
  void Submit(DrawList& list, const CameraView& view, SDL_Renderer* target) override;
  bool SubmitInView(DrawList& list, const CameraView& view, const WorldRect& seen, SDL_Renderer* target) override;

 private:
  // `upright` is where it lies unturned, `degrees` its turn about `position`.
  void Draw(DrawList& list, const CameraView& view, const PlacedFrame& upright, Vec2 position, float degrees,
            SDL_Renderer* target);
  // A large picture drawn `scale` times its size goes as its non-empty pieces; false when it has
  // none to cut.
  bool SubmitPieces(DrawList& list, SDL_Texture* texture, const SDL_FRect& dst, int scale, bool mirrored, SDL_Color tint,
                    SDL_Renderer* target);
  // A stretched frame upright, unmirrored, with the frames over it (mirrored or turned it goes as
  // any picture, without them).
  void SubmitStretched(DrawList& list, SDL_Texture* texture, const SDL_FRect& dst, SDL_Color tint);
};

}  // namespace eng
