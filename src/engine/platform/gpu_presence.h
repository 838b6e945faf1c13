#pragma once
#include <string>

namespace eng::platform {

// False when this machine plainly has no graphics hardware to accelerate drawing (on Linux: no
// DRM render node and no NVIDIA device, or Mesa told to draw in software), so asking OpenGL what
// backs it would only load a software rasteriser. `why` says what was found. Elsewhere: true.
bool MayHaveGpu(std::string& why);

}  // namespace eng::platform
