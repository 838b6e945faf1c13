#pragma once
#include <cstdint>
#include <vector>

#include "engine/render/render_system.h"

namespace testing_support {

// Every `step`-th pixel of every `step`-th row of the view: enough to tell two frames apart.
inline std::vector<std::uint32_t> SampledPixels(eng::RenderSystem& render, int step) {
  std::vector<std::uint32_t> all;
  for (int y = 0; y < eng::Screen::kViewHeight; y += step)
    for (int x = 0; x < eng::Screen::kViewWidth; x += step) all.push_back(render.screen().PixelAt(x, y));
  return all;
}

}  // namespace testing_support
