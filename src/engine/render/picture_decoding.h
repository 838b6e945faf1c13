#pragma once
#include <exception>
#include <functional>
#include <vector>

struct SDL_Surface;

namespace eng {

class TextureAtlas;

// One sheet's pixels, or why they could not be read.
struct DecodedPicture {
  SDL_Surface* pixels = nullptr;
  std::exception_ptr fault;
};

// Decodes the sheets' images side by side: this thread and up to three workers made for the
// call each take the next one left. Inflating PNGs is most of a scene's first frame, and each
// picture is independent of the others. This thread first runs `meanwhile` (opening the window
// takes as long as the pictures), then joins in. The results are in the order of `sheets`.
std::vector<DecodedPicture> DecodeSideBySide(const std::vector<TextureAtlas*>& sheets,
                                             const std::function<void()>& meanwhile = {});

}  // namespace eng
