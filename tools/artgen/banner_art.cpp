/*
 * Paints one 640 x 100 advert per language and packs each into a sheet of its own that holds a
 * single frame. The picture is built back to front on one canvas: sky, two hill ranges, the
 * running hero, the texts, the button and last a border. The hero comes from a sheet built
 * beforehand, so that sheet must already hold its frames.
 */
#include <string>
#include <vector>

#include "art_sheets.h"
#include "palette.h"
#include "text_art.h"

namespace artgen {

namespace {
struct BannerWords {
  const char* sheet;
  const char* title;
  const char* line;
  const char* play;
  // Set per banner because the button keeps its 124 pixels: PLAY is drawn at 26, the longer
  // Russian word at 22.
  int playSize;
};

// Our own advert: the game promoting itself, 640 x 100.
AtlasBuilder Banner(const AtlasBuilder& hero, const std::string& font, const BannerWords& words) {
  constexpr int w = 640, h = 100;
  Canvas c(w, h);
  c.VGradient(0, 0, w, h, palette::kSkyTop, palette::kSkyBottom);
  Mask hills(w, h);
  hills.Polygon({{0, 100}, {0, 70}, {80, 40}, {150, 66}, {240, 30}, {330, 70}, {420, 44}, {520, 72}, {640, 50}, {640, 100}});
  c.Paint(hills, StyleOf(palette::kFarHill));
  Mask near(w, h);
  near.Polygon({{0, 100}, {0, 86}, {120, 76}, {260, 88}, {400, 78}, {520, 90}, {640, 80}, {640, 100}});
  c.Paint(near, StyleOf(palette::kNearHill));
  // Without a run_1 frame the banner is still made, just without the figure. The negative y is
  // fine, as Blit drops rows above the canvas.
  if (const Canvas* run = hero.Find("run_1")) c.Blit(run->Upscaled(2), 18, -24);
  StyledText(c, font, 46, words.title, 265, 38, Hex(0xFFE27A), Hex(0xF0742E), palette::kInk, 4);
  StyledText(c, font, 20, words.line, 265, 78, palette::kUiText, palette::kUiText, palette::kInk, 2);
  // A play button on the right.
  Mask button(w, h);
  button.RoundRect(500, 26, 124, 48, 14);
  c.Paint(button, StyleOf(palette::kUiButton));
  StyledText(c, font, words.playSize, words.play, 562, 49, palette::kUiText, palette::kUiText, palette::kInk, 2);
  Mask frame(w, h);
  // Leaves a ring two pixels wide, which lies over the bevel the hills get along the canvas edges.
  frame.Rect(0, 0, w, h).Subtract(Mask(w, h).Rect(2, 2, w - 4, h - 4));
  c.Fill(frame, palette::kInk);
  AtlasBuilder a(words.sheet);
  a.Add(words.sheet, std::move(c));
  return a;
}
}  // namespace

// One banner per language; the language table names the one to show.
std::vector<AtlasBuilder> MakeBanners(const AtlasBuilder& hero, const std::string& font) {
  std::vector<AtlasBuilder> out;
  out.push_back(Banner(hero, font, {"banner", "RIDGERUN", "Run the ridge. Beat the bombers.", "PLAY", 26}));
  out.push_back(Banner(hero, font, {"banner_ru", "РИДЖРАН", "Беги по хребту, сбей бомбер!", "ИГРАТЬ", 22}));
  return out;
}

}  // namespace artgen
