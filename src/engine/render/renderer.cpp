#include "engine/render/renderer.h"

#include "engine/core/engine.h"
#include "engine/render/render_system.h"

namespace eng {

void Renderer::Awake() {
  if (RenderSystem* render = engine().system<RenderSystem>()) render->AddRenderer(*this);
}

}  // namespace eng
