/*
 * Allocates a text's string, its picture holder and that holder's key string ahead of first use.
 */
#include "engine/ui/text.h"

#include "engine/ui/text_texture.h"

namespace eng {

Text::Text() = default;
Text::~Text() = default;

void Text::Prepare() { Reserve(text.capacity()); }

void Text::Reserve(std::size_t bytes) {
  text.reserve(bytes);
  if (!cache_) cache_ = std::make_unique<TextTexture>();
  cache_->text.reserve(bytes);
}

}  // namespace eng
