#pragma once
#include <map>
#include <utility>

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace eng {

// One picture per character and font size, made on first use and kept, so a text drawn from them
// (a clock) changes without a new picture, and a frame that changes it takes nothing from the heap.
class GlyphCache {
 public:
  struct Glyph {
    SDL_Texture* texture = nullptr;  // null for a character the font cannot draw
    int w = 0, h = 0;
    int advance = 0;  // where the next character starts, from this one's left
  };

  GlyphCache() = default;
  ~GlyphCache() { Drop(); }
  GlyphCache(const GlyphCache&) = delete;
  GlyphCache& operator=(const GlyphCache&) = delete;

  const Glyph& Get(SDL_Renderer* renderer, TTF_Font* font, int size, char32_t ch);
  // Lets go of every picture (their renderer is going away).
  void Drop();
  std::size_t size() const { return glyphs_.size(); }

 private:
  std::map<std::pair<int, char32_t>, Glyph> glyphs_;
};

// The next character of UTF-8 `text` from `at`, which moves past it; a broken sequence reads as
// U+FFFD one byte on.
char32_t NextCodePoint(const char* text, std::size_t length, std::size_t& at);

}  // namespace eng
