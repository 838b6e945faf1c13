#pragma once
#include <exception>
#include <functional>
#include <vector>

#include "engine/render/pixel_coverage.h"

struct SDL_Surface;

namespace eng {

class TextureAtlas;

// One sheet's pixels and their pieces, or why they could not be read.
struct DecodedPicture {
  SDL_Surface* pixels = nullptr;
  std::vector<std::vector<PicturePiece>> pieces;
  std::exception_ptr fault;
};

// A picture done (the index is into the sheets given), on the thread that asked for the decoding;
// it may take the pixels (and leave null in their place).
using ReadyPicture = std::function<void(std::size_t, DecodedPicture&)>;

// Decodes the sheets' images side by side: this thread and up to three workers made for the
// call each take the next one left. Inflating PNGs is most of a scene's first frame, and each
// picture is independent of the others. This thread first runs `meanwhile` (opening the window
// takes as long as the pictures), then joins in, handing each picture done to `ready` as it
// comes, faults too. The results are in the order of `sheets`.
std::vector<DecodedPicture> DecodeSideBySide(const std::vector<TextureAtlas*>& sheets,
                                             const std::function<void()>& meanwhile = {},
                                             const ReadyPicture& ready = {});

}  // namespace eng
