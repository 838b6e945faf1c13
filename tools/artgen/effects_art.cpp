/*
 * Draws the explosion, shots, hit sparks and particle dots and gathers them in one sheet named
 * effects. Animated pictures are computed from a frame number that drives size, spread and fading,
 * so the loops in MakeEffects must match the ranges those formulas are made for. Irregularity
 * comes from Hash01 with fixed seeds, which keeps the frames of one animation consistent.
 */
#include <cmath>
#include <string>

#include "art_sheets.h"
#include "palette.h"

namespace artgen {

namespace {
Canvas Explosion(int frame) {
  constexpr int s = 96;
  Canvas c(s, s);
  // Runs from 0 to 1 over frames 0 to 5; at frame 6 the smoke's alpha below would turn negative.
  float t = frame / 5.0f;
  Mask smoke(s, s), fire(s, s), core(s, s);
  for (int i = 0; i < 9; ++i) {
    float ang = i * 2 * kPi / 9 + 0.4f;
    // The hash takes the blob's index and not the frame, so each blob keeps its own reach and size
    // while the cloud spreads.
    float dist = (8 + 22 * t) * (0.7f + 0.3f * Hash01(i, 1, 3));
    float r = (13 + 10 * std::sin(std::fmin(t * 1.6f, 1.0f) * kPi / 2)) * (0.7f + 0.4f * Hash01(i, 2, 3));
    float cx = 48 + std::cos(ang) * dist, cy = 52 + std::sin(ang) * dist * 0.8f - t * 10;
    smoke.Circle(cx, cy, r);
    if (frame < 4) fire.Circle(cx, cy, r * (1.0f - 0.15f * frame));
    // Halving the position pulls the blob halfway toward (48, 52), so the core stays bunched
    // inside the fire.
    if (frame < 3) core.Circle(cx * 0.5f + 24, cy * 0.5f + 26, r * (0.7f - 0.15f * frame));
  }
  Rgb smokeCol = Mix(Hex(0x6A6470), Hex(0xA8A2AC), t);
  // Solid through frame 3, then about 0.48 and 0.2 of full alpha in frames 4 and 5.
  smokeCol.a = static_cast<std::uint8_t>(255 * (frame < 4 ? 1.0f : 1.6f - 0.28f * frame));
  if (frame >= 1) c.Paint(smoke, Style{smokeCol, Mix(smokeCol, Hex(0xFFFFFF), 0.2f), Scale(smokeCol, 0.8f),
                                      WithAlpha(Scale(smokeCol, 0.5f), smokeCol.a), true, true});
  if (frame < 4) {
    c.Glow(fire, Hex(0xFF8A2A, 150), 4);
    c.Paint(fire, StyleOf(Hex(0xFF7A28)));
  }
  if (frame < 3) c.Paint(core, FlatStyle(Hex(0xFFE45A), Hex(0xFFB03A)));
  if (frame == 0) {
    Mask flash(s, s);
    flash.Circle(48, 50, 9);
    c.Fill(flash, Hex(0xFFFCEA));
  }
  return c;
}

Canvas Spark(int frame) {
  Canvas c(24, 24);
  Mask m(24, 24);
  // The outer end moves faster than the inner, so the rays fly out and lengthen from 3 to 3.9
  // pixels over four frames.
  float inner = 1 + frame * 2.5f, outer = 4 + frame * 2.8f;
  for (int i = 0; i < 6; ++i) {
    float ang = i * kPi / 3 + 0.3f;
    m.Capsule({12 + std::cos(ang) * inner, 12 + std::sin(ang) * inner},
              {12 + std::cos(ang) * outer, 12 + std::sin(ang) * outer}, frame < 3 ? 1.1f : 0.7f);
  }
  if (frame < 2) m.Circle(12, 12, 3.5f - frame * 1.5f);
  c.Glow(m, Hex(0xFFC040, static_cast<std::uint8_t>(180 - frame * 40)), 2);
  c.Fill(m, Mix(Hex(0xFFFBE0), Hex(0xFFB040), frame / 3.0f));
  return c;
}

// Soft round blob, near white so a particle system's colour over life can tint it.
Canvas Puff(int size, Rgb colour, float edge) {
  Canvas c(size, size);
  float r = size / 2.0f;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      float d = std::sqrt((x + 0.5f - r) * (x + 0.5f - r) + (y + 0.5f - r) * (y + 0.5f - r)) / r;
      if (d >= 1) continue;
      // Solid up to edge, a share of the radius, then a straight fall to 0 at the rim. With edge
      // 0.2, a pixel at 0.6 gets half alpha.
      float a = d < edge ? 1.0f : 1.0f - (d - edge) / (1 - edge);
      c.Put(x, y, WithAlpha(colour, static_cast<std::uint8_t>(255 * a)));
    }
  return c;
}
}  // namespace

AtlasBuilder MakeEffects() {
  AtlasBuilder a("effects");
  // The pivot lies at row 52.8 of 96, close to row 52 around which the blobs are placed.
  for (int i = 0; i < 6; ++i) a.Add("explosion_" + std::to_string(i), Explosion(i), 0.5f, 0.55f);
  {
    Canvas c(14, 6);
    Mask m(14, 6);
    m.Capsule({2, 3}, {11, 3}, 1.6f);
    c.Glow(m, Hex(0xFFD060, 140), 1);
    c.Fill(m, Hex(0xFFF4B0));
    a.Add("hero_bullet", std::move(c));
  }
  {
    Canvas c(24, 8);
    Mask m(24, 8);
    m.Capsule({3, 4}, {20, 4}, 1.8f);
    c.Glow(m, WithAlpha(palette::kLaser, 200), 2);
    c.Fill(m, palette::kLaserCore);
    a.Add("laser_bullet", std::move(c));
  }
  // Four frames, as Spark's colour reaches its end at frame 3.
  for (int i = 0; i < 4; ++i) a.Add("hit_spark_" + std::to_string(i), Spark(i));
  a.Add("dust_puff", Puff(16, Hex(0xF4EADA), 0.35f));
  a.Add("soft_dot", Puff(16, Hex(0xFFFFFF), 0.2f));
  {
    Canvas c(4, 4);
    c.FillAll(Hex(0xFFFFFF));
    a.Add("square", std::move(c));
  }
  return a;
}

}  // namespace artgen
