/*
 * Makes the small interface icons as 64 x 64 glyph masks, each painted in one flat colour with an
 * ink outline. The shape functions only return coverage; Icon adds the colour, and MakeUiIcons
 * pairs the two under a sprite name. Shapes are built by adding and subtracting parts from left to
 * right along a chain, so the order of the calls decides what a cut removes.
 */
#include <cmath>
#include <string>

#include "art_sheets.h"
#include "palette.h"

namespace artgen {

namespace {
constexpr int kIcon = 64;

Canvas Icon(Mask glyph, Rgb colour) {
  Canvas c(kIcon, kIcon);
  c.Paint(glyph, FlatStyle(colour, palette::kInk));
  return c;
}

Mask Glyph() { return Mask(kIcon, kIcon); }

Mask Heart() {
  Mask m = Glyph();
  m.Circle(22, 24, 12).Circle(42, 24, 12).Polygon({{11, 29}, {53, 29}, {32, 54}});
  return m;
}

Mask Play() { return Glyph().Polygon({{20, 12}, {52, 32}, {20, 52}}); }

Mask Replay() {
  Mask m = Glyph();
  // Leaves a ring 8 px thick and opens its upper right quarter. The arrowhead is added afterwards
  // because it lies partly in that cut and would lose its tip.
  m.Circle(32, 34, 20).Subtract(Glyph().Circle(32, 34, 12)).Subtract(Glyph().Rect(32, 4, 30, 26));
  m.Polygon({{30, 4}, {44, 14}, {30, 24}});
  return m;
}

Mask Home() {
  Mask m = Glyph();
  m.Polygon({{8, 32}, {32, 10}, {56, 32}}).Rect(16, 30, 32, 24);
  m.Subtract(Glyph().Rect(27, 40, 10, 14));
  return m;
}

Mask Lock() {
  Mask m = Glyph();
  m.RoundRect(14, 28, 36, 26, 4);
  // The shackle is hollowed in a mask of its own before joining the body. Its hole reaches down to
  // y = 38 and would otherwise bite into the body, which starts at y = 28.
  m.Union(Glyph().RoundRect(20, 8, 24, 30, 12).Subtract(Glyph().RoundRect(26, 14, 12, 24, 6)));
  m.Subtract(Glyph().Rect(30, 36, 4, 10));
  return m;
}

Mask Speaker(bool on) {
  Mask m = Glyph();
  m.Rect(10, 24, 10, 16).Polygon({{18, 24}, {32, 12}, {32, 52}, {18, 40}});
  if (on) {
    // Each sound wave is a thin ring with its left part cut away, finished separately so that the
    // cuts spare the speaker.
    m.Union(Glyph().Circle(32, 32, 16).Subtract(Glyph().Circle(32, 32, 12)).Subtract(Glyph().Rect(0, 0, 38, 64)));
    m.Union(Glyph().Circle(32, 32, 24).Subtract(Glyph().Circle(32, 32, 20)).Subtract(Glyph().Rect(0, 0, 40, 64)));
  } else {
    m.Capsule({38, 22}, {54, 42}, 2.5f).Capsule({54, 22}, {38, 42}, 2.5f);
  }
  return m;
}

Mask Check() { return Glyph().Capsule({12, 34}, {26, 48}, 4).Capsule({26, 48}, {52, 16}, 4); }

Mask Cross() { return Glyph().Capsule({16, 16}, {48, 48}, 4.5f).Capsule({48, 16}, {16, 48}, 4.5f); }

Mask Star() { return Glyph().Star(32, 34, 27, 0.45f); }

// One, two or three skulls' worth of difficulty as chevrons.
Mask Chevrons(int n) {
  Mask m = Glyph();
  for (int i = 0; i < n; ++i) {
    // Chevrons stack upwards 14 px apart, at y = 50, 36 and 22. The third peaks at y = 8; a fourth
    // would peak at -6, above the icon.
    float y = 50 - i * 14.0f;
    m.Polygon({{10, y}, {32, y - 14}, {54, y}, {54, y + 7}, {32, y - 7}, {10, y + 7}});
  }
  return m;
}

Mask Bullet() {
  Mask m = Glyph();
  m.RoundRect(24, 20, 16, 36, 2).Ellipse(32, 20, 8, 12);
  return m;
}
}  // namespace

AtlasBuilder MakeUiIcons() {
  using namespace palette;
  AtlasBuilder a("ui_icons");
  a.Add("icon_health", Icon(Heart(), Hex(0xE0343C)));
  a.Add("icon_star", Icon(Star(), kGold));
  a.Add("icon_ammo", Icon(Bullet(), kBrass));
  a.Add("icon_play", Icon(Play(), kUiText));
  a.Add("icon_replay", Icon(Replay(), kUiText));
  a.Add("icon_home", Icon(Home(), kUiText));
  a.Add("icon_lock", Icon(Lock(), kUiDisabled));
  a.Add("icon_sound_on", Icon(Speaker(true), kUiText));
  a.Add("icon_sound_off", Icon(Speaker(false), kUiText));
  a.Add("icon_check", Icon(Check(), Hex(0x5FD35A)));
  a.Add("icon_close", Icon(Cross(), Hex(0xE0343C)));
  a.Add("icon_easy", Icon(Chevrons(1), Hex(0x5FD35A)));
  a.Add("icon_normal", Icon(Chevrons(2), kGold));
  a.Add("icon_hard", Icon(Chevrons(3), Hex(0xE8682C)));
  return a;
}

}  // namespace artgen
