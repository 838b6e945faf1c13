#pragma once
#include <string>

struct SDL_Texture;

namespace eng {

// A rendered text and what it was rendered from, so an unchanged text is not made again.
class TextTexture {
 public:
  TextTexture() = default;
  ~TextTexture();
  TextTexture(const TextTexture&) = delete;
  TextTexture& operator=(const TextTexture&) = delete;

  // Takes ownership of `texture`.
  void Reset(SDL_Texture* texture, int w, int h);
  // Drops the picture and what it was made from (the renderer is replaced), keeping the room.
  void Forget();
  SDL_Texture* texture() const { return texture_; }
  int width() const { return w_; }
  int height() const { return h_; }

  // The key of what is in the texture.
  std::string text;
  int fontSize = 0;
  int wrapWidth = 0;
  int align = 0;

 private:
  SDL_Texture* texture_ = nullptr;
  int w_ = 0;
  int h_ = 0;
};

}  // namespace eng
