/*
 * Builds one title sheet per language from the same ridge and a different word. The letters are
 * drawn last, so they stand in front of the hills.
 */
#include <cmath>
#include <string>

#include "art_sheets.h"
#include "palette.h"
#include "text_art.h"

namespace artgen {

namespace {
Canvas Logo(const std::string& font, const std::string& text) {
  constexpr int w = 880, h = 260;
  Canvas c(w, h);
  // A snowy ridge rising behind the letters.
  Mask ridge(w, h);
  ridge.Polygon({{90, 200}, {250, 60}, {330, 120}, {440, 24}, {560, 130}, {640, 80}, {790, 200}});
  c.Paint(ridge, StyleOf(palette::kFarHill));
  Mask snow(w, h);
  // The three caps start from the ridge's own peaks, such as (440, 24), so moving a peak means
  // moving its cap.
  snow.Polygon({{400, 60}, {440, 24}, {480, 60}, {462, 70}, {440, 58}, {420, 72}});
  snow.Polygon({{222, 84}, {250, 60}, {276, 80}, {258, 88}});
  snow.Polygon({{616, 96}, {640, 80}, {662, 98}, {640, 104}});
  c.Paint(snow, StyleOf(palette::kSnow));
  StyledText(c, font, 132, text, w / 2.0f, 150, Hex(0xFFE27A), Hex(0xF0742E), palette::kInk, 7);
  return c;
}
}  // namespace

std::vector<AtlasBuilder> MakeLogos(const std::string& font) {
  std::vector<AtlasBuilder> out;
  out.emplace_back("logo_en");
  // Sheet and frame share one name here.
  out.back().Add("logo_en", Logo(font, "RIDGERUN"));
  out.emplace_back("logo_ru");
  out.back().Add("logo_ru", Logo(font, "РИДЖРАН"));
  return out;
}

}  // namespace artgen
