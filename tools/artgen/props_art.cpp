/*
 * Draws the props in code and gathers them into one atlas. Each drawing function fills a mask with
 * a shape, paints it onto a canvas and clears the mask for the next shape, so later shapes cover
 * earlier ones and the order of the blocks is the stacking order. A missed Clear would repaint the
 * previous shape in the new style. MakeProps calls these functions once per frame or state and
 * stores the canvases under the names and pivots of the sprites.
 */
#include <cmath>
#include <string>
#include <vector>

#include "art_sheets.h"
#include "palette.h"

namespace artgen {

namespace {
Canvas Bomber(int frame) {
  constexpr int w = 160, h = 64;
  Canvas c(w, h);
  Mask m(w, h);
  Rgb body = Hex(0x6E7F4A), dark = Hex(0x4C5A34);
  // Far wing, tail fin, fuselage, cockpit, near wing, engine, propeller: back to front.
  m.Polygon({{70, 30}, {100, 30}, {84, 12}, {74, 12}});
  // Darker than the fuselage, so the far wing recedes behind it.
  c.Paint(m, StyleOf(Scale(body, 0.75f)));
  m.Clear();
  m.Polygon({{8, 30}, {30, 30}, {22, 6}, {10, 6}});
  c.Paint(m, StyleOf(body));
  m.Clear();
  m.Polygon({{6, 32}, {40, 22}, {120, 22}, {142, 30}, {142, 40}, {120, 46}, {40, 44}, {8, 38}});
  c.Paint(m, StyleOf(body));
  m.Clear();
  m.Rect(44, 38, 80, 3);
  c.Fill(m, Scale(body, 0.85f));
  m.Clear();
  m.Ellipse(104, 23, 14, 7);
  // Cuts the ellipse away from y = 23 down, which leaves only its upper half as a dome on the
  // fuselage.
  Mask cut(w, h);
  cut.Rect(0, 23, w, 20);
  m.Subtract(cut);
  c.Paint(m, StyleOf(Hex(0x9FD8F0)));
  m.Clear();
  for (int i = 0; i < 4; ++i) m.Circle(52 + i * 12.0f, 30, 2.2f);
  c.Paint(m, StyleOf(Hex(0xCFE6F2)));
  m.Clear();
  m.Polygon({{66, 36}, {104, 36}, {90, 58}, {78, 58}});
  c.Paint(m, StyleOf(dark));
  m.Clear();
  m.Circle(14, 24, 3.5f);  // roundel on the tail
  c.Paint(m, StyleOf(palette::kHeroBand));
  m.Clear();
  m.RoundRect(136, 28, 12, 14, 4);
  c.Paint(m, StyleOf(Hex(0x3E4248)));
  m.Clear();
  m.Polygon({{146, 32}, {154, 35}, {146, 38}});
  c.Paint(m, StyleOf(Hex(0xD84A3A)));
  m.Clear();
  // Frame 0 shows two still blades and the other frame a translucent blur. Both span y = 8 to 62,
  // so the propeller keeps its size as the frames alternate.
  if (frame == 0) {
    m.RoundRect(151, 8, 4, 23, 2).RoundRect(151, 39, 4, 23, 2);
    c.Paint(m, StyleOf(Hex(0x5A4A3A)));
  } else {
    m.Ellipse(153, 35, 3, 27);
    c.Fill(m, Hex(0xC8C8D0, 110));
    m.Clear();
    m.Rect(152, 33, 2, 4);
    c.Fill(m, Hex(0x5A4A3A));
  }
  return c;
}

Canvas Bomb() {
  Canvas c(20, 36);
  Mask m(20, 36);
  m.Polygon({{4, 2}, {16, 2}, {13, 10}, {7, 10}});
  c.Paint(m, StyleOf(Hex(0x5C6470)));
  m.Clear();
  m.Ellipse(10, 20, 6.5f, 13);
  // Joins the ellipse in the same mask, so one Paint treats both as a single body.
  m.Rect(3.5f, 8, 13, 6);
  c.Paint(m, StyleOf(Hex(0x3A4048)));
  m.Clear();
  m.Rect(3.5f, 15, 13, 2.5f);
  c.Fill(m, palette::kHeroBand);
  return c;
}

Canvas Star(int frame) {
  Canvas c(32, 32);
  // The width follows |cos|, which repeats after 6 frames: 1, 0.87, 0.5, 0, 0.5, 0.87. The floor
  // of 0.12 below keeps frame 3, seen edge on, from vanishing.
  float squash = std::fabs(std::cos(frame * kPi / 6));
  squash = std::fmax(squash, 0.12f);
  Mask m(32, 32);
  m.Star(16, 17, 14, 0.45f, squash);
  c.Glow(m, Hex(0xFFF2A0, 120), 2);
  // Frames 3 to 5 are darker, as if the star showed its other side.
  c.Paint(m, StyleOf(frame % 6 < 3 ? palette::kGold : Scale(palette::kGold, 0.85f)));
  if (squash > 0.5f) {
    Mask shine(32, 32);
    shine.Ellipse(16 - 4 * squash, 13, 2 * squash, 3);
    c.Fill(shine, Hex(0xFFFBE0));
  }
  return c;
}

Canvas HealthBox() {
  Canvas c(36, 32);
  Mask m(36, 32);
  m.RoundRect(2, 6, 32, 24, 3);
  c.Paint(m, StyleOf(Hex(0xECE8E0)));
  m.Clear();
  m.RoundRect(12, 2, 12, 6, 2);
  c.Paint(m, StyleOf(Hex(0x9A9AA8)));
  m.Clear();
  m.Rect(15, 10, 6, 16).Rect(10, 15, 16, 6);
  c.Paint(m, StyleOf(Hex(0xE0343C)));
  return c;
}

Canvas Emitter(int state) {
  Canvas c(32, 32);
  Mask m(32, 32);
  m.RoundRect(2, 14, 28, 16, 3);
  c.Paint(m, StyleOf(Hex(0x5C6270)));
  m.Clear();
  m.Rect(6, 22, 20, 3);
  c.Fill(m, Hex(0xF2C640));  // hazard stripe
  m.Clear();
  m.RoundRect(9, 4, 14, 13, 4);
  c.Paint(m, StyleOf(Hex(0x7C8494)));
  m.Clear();
  m.Circle(16, 9, 4);
  Rgb lens[3] = {Hex(0x3A3E4A), Hex(0xFF9A2E), palette::kLaser};
  // The glow goes down before the lens so that the lens stays crisp on top. `state` indexes
  // `lens`, so it must be 0, 1 or 2, in the order of the names in MakeProps.
  if (state > 0) c.Glow(m, WithAlpha(lens[state], state == 2 ? 220 : 140), state == 2 ? 4 : 2);
  c.Paint(m, StyleOf(lens[state]));
  if (state == 2) {
    Mask core(32, 32);
    core.Circle(15, 8, 1.6f);
    c.Fill(core, palette::kLaserCore);
  }
  return c;
}

Canvas Beam() {
  Canvas c(32, 12);
  for (int x = 0; x < 32; ++x)
    for (int y = 0; y < 12; ++y) {
      // Distance of the pixel's centre from the beam's axis, as a fraction of the half height.
      // Rows 5 and 6 give 0.08 and form the solid core; row 4 gives exactly 0.25 and already
      // belongs to the fading edge.
      float d = std::fabs(y + 0.5f - 6) / 6;
      // Two whole 16 px waves fit the 32 px width, so copies laid end to end join without a seam.
      // The factor runs from 0.7 to 1.
      float flicker = 0.85f + 0.15f * std::sin(x * 2 * kPi / 16);
      if (d < 0.25f)
        c.Put(x, y, palette::kLaserCore);
      else
        c.Put(x, y, WithAlpha(palette::kLaser, static_cast<std::uint8_t>(255 * (1 - d) * (1 - d) * flicker)));
    }
  return c;
}

Canvas Flag(int frame) {
  Canvas c(48, 96);
  Mask m(48, 96);
  std::vector<Pt> cloth;
  for (int i = 0; i <= 8; ++i) {
    float x = 9 + i * 4.0f;
    // Adding pi per frame flips the wave between the two frames. At i = 0 the sine is about zero
    // in both, so the cloth stays fixed at the pole.
    cloth.push_back({x, 8 + std::sin(i * 0.8f + frame * kPi) * 2.0f + i * 0.4f});
  }
  // The lower edge runs back from right to left, which keeps the polygon's outline from crossing
  // itself. With the 0.4 slopes the cloth narrows from 24 px at the pole to 17.6 px at its free
  // end.
  for (int i = 8; i >= 0; --i) {
    float x = 9 + i * 4.0f;
    cloth.push_back({x, 32 + std::sin(i * 0.8f + frame * kPi) * 2.0f - i * 0.4f});
  }
  m.Polygon(cloth);
  c.Paint(m, StyleOf(Hex(0x3FAE5A)));
  Mask emblem(48, 96);
  emblem.Polygon({{16, 28}, {24, 14}, {28, 20}, {31, 16}, {38, 27}});
  emblem.Intersect(m);
  c.Paint(emblem, StyleOf(palette::kSnow));
  m.Clear();
  // The pole's centre is x = 7; the pivot of 0.15 in MakeProps (7.2 of 48 px) relies on it.
  m.Rect(5, 4, 4, 88);
  c.Paint(m, StyleOf(Hex(0xB8BCC8)));
  m.Clear();
  m.Circle(7, 4, 3.5f);
  c.Paint(m, StyleOf(palette::kGold));
  m.Clear();
  m.RoundRect(0, 88, 16, 8, 2);
  c.Paint(m, StyleOf(palette::kStone));
  return c;
}
}  // namespace

AtlasBuilder MakeProps() {
  AtlasBuilder a("props");
  for (int i = 0; i < 2; ++i) a.Add("bomber_" + std::to_string(i), Bomber(i));
  a.Add("bomb", Bomb());
  for (int i = 0; i < 6; ++i) a.Add("star_" + std::to_string(i), Star(i));
  a.Add("health_box", HealthBox());
  const char* states[3] = {"laser_emitter_off", "laser_emitter_ready", "laser_emitter_on"};
  for (int i = 0; i < 3; ++i) a.Add(states[i], Emitter(i), 0.5f, 0.5f);
  a.Add("laser_beam", Beam(), 0.0f, 0.5f);
  // The flag stands on its pole's foot.
  for (int i = 0; i < 2; ++i) a.Add("finish_flag_" + std::to_string(i), Flag(i), 0.15f, 1.0f);
  return a;
}

}  // namespace artgen
