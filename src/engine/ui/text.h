#pragma once
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace eng {

// Where a text sits in its rectangle (horizontal and vertical), by the names content uses.
enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

class TextTexture;

// A UTF-8 text in DejaVu Sans (Cyrillic included). Wrapped lines break at the rectangle's width.
// The picture is kept and made again only when the text, size, wrapping or width change.
class Text : public Component {
 public:
  Text();
  ~Text() override;

  // The picture's kept room is made when the object is made, as large as the text's, so a text
  // first shown later (a result screen) takes nothing from the heap then.
  void Prepare() override;
  // Room for a text of `bytes`, in the text and in what its picture is kept by.
  void Reserve(std::size_t bytes);

  std::string text;
  int fontSize = 32;
  Color color{1.0f, 1.0f, 1.0f, 1.0f};
  TextAnchor alignment = TextAnchor::MiddleCenter;
  bool wrap = true;
  bool raycastTarget = false;
  // Drawn character by character from kept pictures, on one line without kerning: for a text that
  // changes every few frames (a clock), which then takes nothing from the heap.
  bool glyphs = false;

  // The cached picture, for the painter; rebuilt on demand.
  std::unique_ptr<TextTexture>& cache() { return cache_; }
  // How many times the picture was made (tests check that an unchanged text is not remade).
  int rebuilds = 0;

 private:
  std::unique_ptr<TextTexture> cache_;
};

}  // namespace eng

#include "engine/content/field_traits_fwd.h"

template <>
struct eng::EnumNames<eng::TextAnchor> {
  using A = eng::TextAnchor;
  static constexpr std::pair<const char*, A> values[] = {
      {"UpperLeft", A::UpperLeft},     {"UpperCenter", A::UpperCenter}, {"UpperRight", A::UpperRight},
      {"MiddleLeft", A::MiddleLeft},   {"MiddleCenter", A::MiddleCenter}, {"MiddleRight", A::MiddleRight},
      {"LowerLeft", A::LowerLeft},     {"LowerCenter", A::LowerCenter}, {"LowerRight", A::LowerRight}};
};
