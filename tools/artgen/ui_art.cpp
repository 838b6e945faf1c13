/*
 * Builds the interface atlas: buttons, panels, touch controls, the health bar and the result
 * stars. Slab and Panel supply the shared shapes, Button and Dialog dress them up, and MakeUi
 * chooses the colours and sprite names. The font path passes through MakeUi to Dialog alone, for
 * its question mark. Several images are made to fit one another, such as the bar's frame and fill,
 * so their sizes have to change together.
 */
#include <cmath>
#include <string>

#include "art_sheets.h"
#include "palette.h"
#include "text_art.h"

namespace artgen {

namespace {
// A raised rounded slab: the body of buttons and panels.
void Slab(Canvas& c, float x, float y, float w, float h, float r, Rgb base, float depth) {
  // The darker side and the face are the same size, h - depth, with the side set `depth` lower.
  // Together they fill exactly h. For the normal button the side covers y = 10 to 82 and the face
  // 2 to 74, so 8 px of side show beneath it.
  Mask m(c.w(), c.h());
  m.RoundRect(x, y + depth, w, h - depth, r);
  c.Paint(m, FlatStyle(Scale(base, 0.6f), palette::kInk));
  m.Clear();
  m.RoundRect(x, y, w, h - depth, r);
  c.Paint(m, FlatStyle(base, palette::kInk));
  m.Clear();
  // A faint gloss over the upper 42% of the face.
  m.RoundRect(x + 4, y + 3, w - 8, (h - depth) * 0.42f, r * 0.7f);
  c.Fill(m, WithAlpha(Hex(0xFFFFFF), 46));
}

Canvas Button(Rgb base, float depth, float press) {
  Canvas c(256, 84);
  // `press` lowers the top and shortens the slab equally, so the bottom edge stays at y = 82. The
  // pressed button (depth 3, press 5) has its face at 7 to 79 and seems to sink in place.
  Slab(c, 2, 2 + press, 252, 80 - press, 18, base, depth);
  return c;
}

Canvas Panel(int w, int h) {
  Canvas c(w, h);
  Mask m(w, h);
  m.RoundRect(2, 2, w - 4.0f, h - 4.0f, 22);
  c.Paint(m, FlatStyle(WithAlpha(palette::kUiPanel, 235), palette::kInk));
  m.Clear();
  // Subtracting the inner shape leaves a 3 px frame line. Inset plus radius is 24 for all three
  // rounded shapes (2 + 22, 8 + 16, 11 + 13), which keeps their corners concentric.
  m.RoundRect(8, 8, w - 16.0f, h - 16.0f, 16);
  Mask inner(w, h);
  inner.RoundRect(11, 11, w - 22.0f, h - 22.0f, 13);
  m.Subtract(inner);
  c.Fill(m, Mix(palette::kUiPanel, palette::kUiText, 0.35f));
  // A mountain ridge along the panel's top, our house mark.
  Mask ridge(w, h);
  for (int x = 14; x < w - 14; ++x) {
    // The peaks come from |sin| and the slower or faster sway from a second sine of another
    // period, so the ridge looks uneven. The top stays between y = 16 and 34, where the fill ends.
    float top = 30 - 10 * std::fabs(std::sin(x * kPi / 90.0f)) - 4 * std::sin(x * kPi / 37.0f);
    for (int y = static_cast<int>(top); y < 34; ++y) ridge.Set(x, y);
  }
  c.Fill(ridge, WithAlpha(Mix(palette::kUiPanel, palette::kFarHill, 0.5f), 200));
  return c;
}

Canvas Dialog(const std::string& font) {
  Canvas c = Panel(600, 320);
  Mask badge(600, 320);
  badge.Circle(300, 40, 30);
  Canvas top(600, 320);
  top.Paint(badge, StyleOf(palette::kGold));
  c.Blit(top, 0, 0);
  // Centred on the badge. If the font cannot be opened the badge simply stays blank.
  StyledText(c, font, 40, "?", 300, 40, palette::kUiText, palette::kUiText, palette::kInk, 2);
  return c;
}

Canvas TouchButton(int size, int icon) {
  Canvas c(size, size);
  float r = size / 2.0f;
  Mask m(size, size);
  m.Circle(r, r, r - 3);
  // Low alpha lets the game show through the button.
  c.Paint(m, Style{Hex(0xFFFFFF, 70), Hex(0xFFFFFF, 90), Hex(0xFFFFFF, 50), Hex(0x1A1226, 140), true, true});
  Mask ring(size, size);
  ring.Circle(r, r, r - 6);
  ring.Subtract(Mask(size, size).Circle(r, r, r - 10));
  c.Fill(ring, Hex(0xFFFFFF, 150));
  Mask g(size, size);
  // The glyphs are laid out for 128 px and scaled: the 96 px pause button gets s = 0.75. The ring
  // above keeps its 4 px width at any size.
  float s = size / 128.0f;
  switch (icon) {
    case 0:  // left
      g.Polygon({{r - 26 * s, r}, {r + 18 * s, r - 28 * s}, {r + 18 * s, r + 28 * s}});
      break;
    case 1:  // right
      g.Polygon({{r + 26 * s, r}, {r - 18 * s, r - 28 * s}, {r - 18 * s, r + 28 * s}});
      break;
    case 2:  // jump: an arrow up
      g.Polygon({{r, r - 32 * s}, {r + 28 * s, r}, {r + 11 * s, r}, {r + 11 * s, r + 28 * s}, {r - 11 * s, r + 28 * s},
                 {r - 11 * s, r}, {r - 28 * s, r}});
      break;
    case 3:  // fire: a crosshair
      // The ring is hollowed before the bars and the dot are added. The bars reach in to 16 * s,
      // inside the hole's 19 * s, so a later subtraction would clip them and erase the dot.
      g.Circle(r, r, 26 * s).Subtract(Mask(size, size).Circle(r, r, 19 * s));
      g.Rect(r - 3 * s, r - 36 * s, 6 * s, 20 * s).Rect(r - 3 * s, r + 16 * s, 6 * s, 20 * s);
      g.Rect(r - 36 * s, r - 3 * s, 20 * s, 6 * s).Rect(r + 16 * s, r - 3 * s, 20 * s, 6 * s);
      g.Circle(r, r, 5 * s);
      break;
    default:  // pause
      g.RoundRect(r - 20 * s, r - 26 * s, 14 * s, 52 * s, 3).RoundRect(r + 6 * s, r - 26 * s, 14 * s, 52 * s, 3);
      break;
  }
  c.Paint(g, FlatStyle(Hex(0xFFFFFF, 230), Hex(0x1A1226, 170)));
  return c;
}

Canvas ResultStar(Rgb metal, bool lit) {
  Canvas c(112, 112);
  Mask m(112, 112);
  // Lit and unlit stars share this outline and the inner star of radius 30, so one can replace the
  // other without a jump.
  m.Star(56, 60, 50, 0.48f);
  if (lit) {
    c.Glow(m, WithAlpha(Mix(metal, Hex(0xFFFFFF), 0.4f), 150), 5);
    c.Paint(m, StyleOf(metal));
    Mask inner(112, 112);
    inner.Star(56, 60, 30, 0.48f);
    c.Paint(inner, FlatStyle(Mix(metal, Hex(0xFFFFFF), 0.3f), Scale(metal, 0.7f)));
  } else {
    c.Paint(m, FlatStyle(Hex(0x3A3E4E, 220), Hex(0x1A1226)));
    Mask inner(112, 112);
    inner.Star(56, 60, 30, 0.48f);
    // A quarter of the metal's colour remains, so an unlit star still hints at which one it is.
    c.Fill(inner, WithAlpha(Mix(Hex(0x3A3E4E), metal, 0.25f), 220));
  }
  return c;
}
}  // namespace

AtlasBuilder MakeUi(const std::string& font) {
  using namespace palette;
  AtlasBuilder a("ui");
  a.Add("button_normal", Button(kUiButton, 8, 0));
  a.Add("button_hover", Button(Mix(kUiButton, Hex(0xFFFFFF), 0.22f), 8, 0));
  a.Add("button_pressed", Button(Scale(kUiButton, 0.8f), 3, 5));
  a.Add("button_disabled", Button(kUiDisabled, 8, 0));
  a.Add("panel", Panel(512, 384));
  a.Add("dialog_question", Dialog(font));
  const char* touch[5] = {"touch_left", "touch_right", "touch_jump", "touch_fire", "touch_pause"};
  for (int i = 0; i < 5; ++i) a.Add(touch[i], TouchButton(i == 4 ? 96 : 128, i));
  {
    Canvas c(272, 40);
    Mask m(272, 40);
    m.RoundRect(2, 2, 268, 36, 10);
    Mask hole(272, 40);
    // The opening is 252 x 24, the size of health_bar_fill, which therefore fits when placed at
    // (10, 8).
    hole.RoundRect(10, 8, 252, 24, 6);
    c.Fill(hole, WithAlpha(kInk, 160));
    // The opening is removed before the frame is painted, so the dark backing already drawn there
    // is not covered.
    m.Subtract(hole);
    c.Paint(m, StyleOf(kUiPanel));
    a.Add("health_bar_frame", std::move(c));
  }
  {
    // Filled from the left by the image's fill amount; the pivot is its left end.
    Canvas c(252, 24);
    Mask m(252, 24);
    m.RoundRect(0, 0, 252, 24, 6);
    c.Paint(m, FlatStyle(Hex(0x5FD35A), Hex(0x2E7A36)));
    Mask shine(252, 24);
    shine.RoundRect(4, 3, 244, 7, 3);
    c.Fill(shine, Hex(0xFFFFFF, 80));
    a.Add("health_bar_fill", std::move(c), 0.0f, 0.5f);
  }
  const std::pair<const char*, Rgb> metals[3] = {{"brass", kBrass}, {"silver", kSilver}, {"gold", kGold}};
  for (const auto& [name, metal] : metals) {
    a.Add(std::string("star_") + name + "_lit", ResultStar(metal, true));
    a.Add(std::string("star_") + name + "_unlit", ResultStar(metal, false));
  }
  return a;
}

}  // namespace artgen
