#include <cmath>
#include <string>
#include <vector>

#include "art_sheets.h"
#include "palette.h"

namespace artgen {

namespace {
constexpr int kT = 64;

// The colours of one level theme; every theme draws the same twelve tiles with them.
struct TileTheme {
  const char* sheet;
  Rgb dirt, top, topShine, stone, cap;
};

// Earth that tiles seamlessly: the noise repeats every tile in both directions.
void Dirt(const TileTheme& t, Canvas& c, int x0, int y0, int w, int h, int seed) {
  for (int y = y0; y < y0 + h; ++y)
    for (int x = x0; x < x0 + w; ++x) {
      float n = PeriodicNoise(x / 8.0f, (y % kT) / 8.0f, kT / 8, seed) * 0.6f +
                PeriodicNoise(x / 3.0f, (y % kT) / 3.0f, 64, seed + 1) * 0.4f;
      Rgb col = Mix(Scale(t.dirt, 0.82f), t.dirt, n);
      if (Hash01(x % kT, y % kT, seed + 2) > 0.985f) col = Scale(t.dirt, 0.65f);
      c.Put(x, y, col);
    }
  // A few pebbles.
  Mask m(c.w(), c.h());
  // Two, small and low in contrast, so a row of tiles does not read as a pattern.
  for (int i = 0; i < 2; ++i) {
    float px = x0 + 8 + Hash01(i, seed, 5) * (w - 16), py = y0 + 20 + Hash01(i, seed, 6) * (h - 28);
    m.Ellipse(px, py, 2.0f + Hash01(i, seed, 7) * 1.5f, 1.4f + Hash01(i, seed, 8) * 0.8f);
  }
  Style pebble = StyleOf(Mix(t.stone, t.dirt, 0.55f));
  pebble.outline = Scale(t.dirt, 0.6f);
  c.Paint(m, pebble);
}

// Grass cap along the top, with blades; `leftEnd`/`rightEnd` round it off at a ledge.
void GrassTop(const TileTheme& t, Canvas& c, bool leftEnd, bool rightEnd, float depth = 14) {
  Mask m(kT, kT);
  for (int x = 0; x < kT; ++x) {
    float top = 3 + 2.0f * std::sin(x * 6.2831853f / 32) * 0.5f + (x % 7 == 0 ? -2.0f : 0.0f);
    float bottom = depth + 3 * std::sin(x * 6.2831853f / 64 * 2 + 1);
    if (leftEnd && x < 10) {
      top += (10 - x) * 0.35f;
      bottom -= (10 - x) * 0.6f;
    }
    if (rightEnd && x > kT - 11) {
      top += (x - (kT - 11)) * 0.35f;
      bottom -= (x - (kT - 11)) * 0.6f;
    }
    for (int y = static_cast<int>(top); y < bottom; ++y) m.Set(x, y);
  }
  m.SetBeyondX(leftEnd ? Mask::Beyond::Empty : Mask::Beyond::Same, rightEnd ? Mask::Beyond::Empty : Mask::Beyond::Same);
  Style s = StyleOf(t.top);
  s.outlined = false;
  c.Paint(m, s);
  Mask tuft(kT, kT);
  for (int i = 0; i < 6; ++i) {
    float x = 4 + i * 11.0f + Hash01(i, 3, 1) * 4;
    if ((leftEnd && x < 8) || (rightEnd && x > kT - 8)) continue;
    tuft.Polygon({{x - 2, 4}, {x, -1.5f + Hash01(i, 4, 1) * 2}, {x + 2, 4}});
  }
  c.Fill(tuft, Mix(t.top, t.topShine, 0.3f));
  Mask under(kT, kT);
  for (int x = 0; x < kT; ++x) {
    float bottom = depth + 3 * std::sin(x * 6.2831853f / 64 * 2 + 1);
    if (leftEnd && x < 10) bottom -= (10 - x) * 0.6f;
    if (rightEnd && x > kT - 11) bottom -= (x - (kT - 11)) * 0.6f;
    under.Set(x, static_cast<int>(bottom));
  }
  c.Fill(under, Scale(t.top, 0.55f));
}

Canvas Ground(const TileTheme& t, bool fillOnly, bool left, bool right) {
  Canvas c(kT, kT);
  Dirt(t, c, 0, 0, kT, kT, 11);
  Mask edge(kT, kT);
  if (left) edge.Rect(0, 0, 3, kT);
  if (right) edge.Rect(kT - 3, 0, 3, kT);
  c.Fill(edge, Scale(t.dirt, 0.55f));
  if ((left || right) && !fillOnly) {
    // Cut the ledge's outer top corner so the grass cap rounds over it.
    for (int y = 0; y < 12; ++y)
      for (int x = 0; x < 12 - y; ++x) {
        if (left) c.Put(x, y, {0, 0, 0, 0});
        if (right) c.Put(kT - 1 - x, y, {0, 0, 0, 0});
      }
  }
  if (!fillOnly) GrassTop(t, c, left, right);
  return c;
}

Canvas Platform(const TileTheme& t, bool left, bool right) {
  Canvas c(kT, kT);
  // Rock slab under a grass cap; the lower part of the tile is open.
  Mask rock(kT, kT);
  for (int x = 0; x < kT; ++x) {
    float bottom = 28 + 3 * std::sin(x * 6.2831853f / 64 * 3);
    if (left && x < 14) bottom -= (14 - x) * 1.2f;
    if (right && x > kT - 15) bottom -= (x - (kT - 15)) * 1.2f;
    for (int y = 6; y < bottom; ++y) rock.Set(x, y);
  }
  if (left) rock.Subtract(Mask(kT, kT).Rect(0, 0, 2, kT));
  if (right) rock.Subtract(Mask(kT, kT).Rect(kT - 2, 0, 2, kT));
  rock.SetBeyondX(left ? Mask::Beyond::Empty : Mask::Beyond::Same, right ? Mask::Beyond::Empty : Mask::Beyond::Same);
  Style s = StyleOf(t.stone);
  c.Paint(rock, s);
  Mask crack(kT, kT);
  crack.Capsule({20, 14}, {26, 22}, 0.6f).Capsule({44, 12}, {40, 20}, 0.6f);
  crack.Intersect(rock);
  c.Fill(crack, Scale(t.stone, 0.6f));
  GrassTop(t, c, left, right, 12);
  return c;
}

Canvas Step(const TileTheme& t) {
  Canvas c(kT, kT);
  Mask m(kT, kT);
  m.RoundRect(1, 1, 30, 30, 3).RoundRect(33, 1, 30, 30, 3).RoundRect(1, 33, 18, 30, 3).RoundRect(21, 33, 24, 30, 3)
      .RoundRect(47, 33, 16, 30, 3);
  c.FillAll(Scale(t.stone, 0.45f));
  c.Paint(m, StyleOf(t.stone));
  return c;
}

Canvas Snowcap(const TileTheme& t) {
  Canvas c = Step(t);
  Mask snow(kT, kT);
  for (int x = 0; x < kT; ++x) {
    float bottom = 8 + 3 * std::sin(x * 6.2831853f / 32);
    for (int y = 0; y < bottom; ++y) snow.Set(x, y);
  }
  snow.SetBeyondX(Mask::Beyond::Same, Mask::Beyond::Same);
  Style s = StyleOf(t.cap);
  s.outlined = false;
  c.Paint(snow, s);
  return c;
}
}  // namespace

// A plain 4-column grid of 64 px tiles; tile ids run row by row from 0, the same in every theme,
// so a level changes theme by naming another tileset.
std::vector<AtlasBuilder> MakeTiles() {
  using namespace palette;
  const TileTheme themes[] = {
      {"tiles", kDirt, kGrass, Hex(0xE8FFB0), kStone, kSnow},
      {"tiles_snow", kFrozenRock, kSnow, Hex(0xFFFFFF), kIceStone, kIce},
      {"tiles_canyon", kSandstone, kSand, Hex(0xFFF0C0), kCanyonStone, kSandDrift},
  };
  std::vector<AtlasBuilder> out;
  for (const TileTheme& t : themes) {
    AtlasBuilder a(t.sheet);
    a.SetGrid(4);
    a.Add("ground_top", Ground(t, false, false, false));
    a.Add("ground_fill", Ground(t, true, false, false));
    a.Add("ground_edge_left", Ground(t, false, true, false));
    a.Add("ground_edge_right", Ground(t, false, false, true));
    a.Add("fill_edge_left", Ground(t, true, true, false));
    a.Add("fill_edge_right", Ground(t, true, false, true));
    a.Add("platform_left", Platform(t, true, false));
    a.Add("platform_mid", Platform(t, false, false));
    a.Add("platform_right", Platform(t, false, true));
    a.Add("platform_single", Platform(t, true, true));
    a.Add("stone_step", Step(t));
    a.Add("stone_step_snow", Snowcap(t));
    out.push_back(std::move(a));
  }
  return out;
}

}  // namespace artgen
