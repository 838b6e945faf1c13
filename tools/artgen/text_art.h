#pragma once
#include <string>

#include "canvas.h"

namespace artgen {

// Coverage of `text` (UTF-8) set in the font at `size` px, centred on (cx, cy) in a w x h mask.
// An empty mask (and a message on stderr) when the font cannot be opened.
Mask TextMask(const std::string& font, int size, const std::string& text, int w, int h, float cx, float cy);

// Text with a thick outline and a drop shadow, the look of every caption we draw.
void StyledText(Canvas& c, const std::string& font, int size, const std::string& text, float cx, float cy, Rgb top,
                Rgb bottom, Rgb outline, int outlineWidth);

}  // namespace artgen
