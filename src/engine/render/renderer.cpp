/*
 * Hands each renderer to the render system as it awakes, and submits it to a view only when its
 * box overlaps what is seen.
 */
#include "engine/render/renderer.h"

#include "engine/core/engine.h"
#include "engine/render/camera_view.h"
#include "engine/render/render_system.h"

namespace eng {

void Renderer::Awake() {
  if (RenderSystem* render = engine().system<RenderSystem>()) render->AddRenderer(*this);
}

bool Renderer::SubmitInView(DrawList& list, const CameraView& view, const WorldRect& seen, SDL_Renderer* target) {
  WorldRect box;
  // WorldBounds goes first because it fills the box Overlaps reads.
  if (!WorldBounds(box) || !box.Overlaps(seen)) return false;
  Submit(list, view, target);
  return true;
}

}  // namespace eng
