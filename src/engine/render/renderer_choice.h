#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace eng {

class ProjectSettings;

// Which SDL renderer a window draws with. `Auto` takes the accelerated one unless what backs it
// is a software rasteriser (or nothing): SDL's own software renderer on a plain framebuffer does
// the same work with a fraction of the memory, threads and CPU.
enum class RendererChoice { Auto, Gpu, Software };

std::optional<RendererChoice> ParseRendererChoice(std::string_view text);
const char* RendererChoiceName(RendererChoice choice);

// True for the names OpenGL gives its software rasterisers (Mesa's llvmpipe, softpipe and swrast,
// and the generic "software" of others).
// The project's "render": {"renderer": "auto|gpu|software"} (auto when absent). Throws ContentError
// on anything else.
RendererChoice ReadRendererSetting(const ProjectSettings& project);

bool IsSoftwareRasteriser(std::string_view glRendererName);

}  // namespace eng
