#include "engine/ui/text.h"

#include "engine/ui/text_texture.h"

namespace eng {

Text::Text() = default;
Text::~Text() = default;

}  // namespace eng
