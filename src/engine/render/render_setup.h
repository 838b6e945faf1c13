#pragma once
#include <string>

#include "engine/render/screen.h"

namespace eng {

class Engine;
class RenderSystem;
class TypeRegistry;

struct RenderSetup {
  Screen::Settings screen;
  std::string renderer;  // "auto", "gpu" or "software" from the command line; empty: the project's
};

// Renderers, sprites, particles and cameras. Headless runs draw on an offscreen surface with the
// software renderer, so frames are exact and the same on every machine. Reads the "render"
// section of project.json (ContentError when bad); throws StartupError when a window cannot open.
void RegisterRenderTypes(TypeRegistry& registry);
RenderSystem& InstallRender(Engine& engine, const RenderSetup& setup);

}  // namespace eng
