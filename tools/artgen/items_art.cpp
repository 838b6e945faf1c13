#include <cmath>
#include <string>

#include "art_sheets.h"
#include "palette.h"

namespace artgen {

namespace {
constexpr int kBox = 40;

// A supply crate: planks, metal corners and the red cross of a health box.
void Crate(Canvas& c, float top) {
  Mask m(kBox, kBox);
  m.RoundRect(3, top, 34, kBox - 2 - top, 2);
  c.Paint(m, StyleOf(palette::kGunWood));
  Mask plank(kBox, kBox);
  for (float y = top + 8; y < kBox - 4; y += 8) plank.Rect(4, y, 32, 1);
  plank.Intersect(m);
  c.Fill(plank, Scale(palette::kGunWood, 0.7f));
  Mask corner(kBox, kBox);
  corner.Rect(3, top, 5, 5).Rect(32, top, 5, 5).Rect(3, kBox - 7, 5, 5).Rect(32, kBox - 7, 5, 5);
  c.Paint(corner, StyleOf(palette::kStone));
  Mask cross(kBox, kBox);
  float cy = (top + kBox - 2) / 2;
  cross.Rect(17, cy - 7, 6, 14).Rect(13, cy - 3, 14, 6);
  c.Paint(cross, StyleOf(Hex(0xE0343C)));
}

Canvas BoxClosed() {
  Canvas c(kBox, kBox);
  Crate(c, 10);
  Mask lid(kBox, kBox);
  lid.RoundRect(1, 6, 38, 7, 2);
  c.Paint(lid, StyleOf(Scale(palette::kGunWood, 1.12f)));
  return c;
}

// The lid flung back, a glow rising from inside.
Canvas BoxOpen() {
  Canvas c(kBox, kBox);
  Mask glow(kBox, kBox);
  glow.Ellipse(20, 12, 12, 6);
  c.Glow(glow, Hex(0x9CFF8A, 150), 5);
  c.Fill(glow, Hex(0xD8FFC8, 160));
  Crate(c, 12);
  Mask lid(kBox, kBox);
  lid.Polygon({{2, 12}, {6, 1}, {12, 2}, {8, 13}});
  c.Paint(lid, StyleOf(Scale(palette::kGunWood, 1.12f)));
  return c;
}

// Sparkles where a star was taken: four points fly out and fade.
Canvas StarBurst(int frame) {
  Canvas c(48, 48);
  float t = frame / 3.0f;
  Mask m(48, 48);
  for (int i = 0; i < 8; ++i) {
    float ang = i * kPi / 4 + 0.2f;
    float d = 6 + 16 * t;
    m.Star(24 + std::cos(ang) * d, 24 + std::sin(ang) * d, 4.5f - frame * 0.9f, 0.4f);
  }
  if (frame < 2) m.Circle(24, 24, 7 - frame * 3.0f);
  c.Glow(m, WithAlpha(palette::kGold, static_cast<std::uint8_t>(170 - frame * 40)), 2);
  c.Fill(m, Mix(Hex(0xFFFBE0), palette::kGold, t));
  return c;
}

// Green crosses rising where a box was opened.
Canvas HealRise(int frame) {
  Canvas c(48, 48);
  Mask m(48, 48);
  const Pt at[3] = {{14, 36}, {26, 40}, {36, 34}};
  for (int i = 0; i < 3; ++i) {
    float y = at[i].y - frame * 8.0f - i * 2;
    float s = 3.0f - frame * 0.4f;
    m.Rect(at[i].x - s / 2, y - s * 1.5f, s, s * 3).Rect(at[i].x - s * 1.5f, y - s / 2, s * 3, s);
  }
  Rgb green = Hex(0x5FD35A);
  c.Glow(m, WithAlpha(green, static_cast<std::uint8_t>(160 - frame * 35)), 2);
  c.Fill(m, WithAlpha(Mix(Hex(0xE8FFE0), green, frame / 3.0f), static_cast<std::uint8_t>(255 - frame * 40)));
  return c;
}

// The arrow that points the way at a level's start; it bobs between two frames.
Canvas StartArrow(int frame) {
  Canvas c(64, 96);
  Mask m(64, 96);
  float y = frame * 3.0f;
  m.Polygon({{8, 20 + y}, {36, 20 + y}, {36, 8 + y}, {58, 30 + y}, {36, 52 + y}, {36, 40 + y}, {8, 40 + y}});
  c.Paint(m, StyleOf(palette::kHeroBand));
  Mask post(64, 96);
  post.Rect(20, 44 + y, 6, 52 - y);
  c.Paint(post, StyleOf(palette::kGunWood));
  return c;
}
}  // namespace

AtlasBuilder MakeItems() {
  AtlasBuilder a("items");
  a.Add("box_closed", BoxClosed(), 0.5f, 1.0f);
  a.Add("box_open", BoxOpen(), 0.5f, 1.0f);
  for (int i = 0; i < 4; ++i) a.Add("star_burst_" + std::to_string(i), StarBurst(i));
  for (int i = 0; i < 4; ++i) a.Add("heal_rise_" + std::to_string(i), HealRise(i));
  // The arrow stands on its post's foot.
  for (int i = 0; i < 2; ++i) a.Add("start_arrow_" + std::to_string(i), StartArrow(i), 0.36f, 1.0f);
  return a;
}

}  // namespace artgen
