#pragma once
#include <string>
#include <string_view>

struct SDL_Surface;

namespace eng {

// Decodes a PNG file's bytes straight into an ARGB8888 surface (the window's order, so no second
// copy is made to convert it); null with `error` set when the bytes are no sound PNG.
SDL_Surface* DecodePng(std::string_view bytes, std::string& error);

}  // namespace eng
