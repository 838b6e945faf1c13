#include <cmath>
#include <functional>
#include <string>

#include "art_sheets.h"
#include "palette.h"

namespace artgen {

namespace {
constexpr float kTau = 6.2831853f;
constexpr int kStripW = 2048;  // every strip repeats after this many pixels

// A ridge line that repeats after kStripW: a sum of sines with whole periods over the strip.
float Ridge(float x, const float (&amp)[4], const int (&periods)[4], int seed) {
  float y = 0;
  for (int i = 0; i < 4; ++i) y += amp[i] * std::sin(x * kTau * periods[i] / kStripW + seed * 1.7f + i);
  return y;
}

// The colours and shapes of one level theme's backdrop.
struct BgTheme {
  std::string prefix;  // "bg_" for the first theme, whose sheets keep their old names
  Rgb skyTop, skyBottom, cloud, cloudShade, cloudEdge, farHill, nearHill, foreground, flower;
  bool farSnow, nearTrees;
  float farPlateau, nearPlateau;  // ridge tops are cut flat above these lines (mesas); 0 for none
};

// One column of sky, shown stretched to kSkyShownW: every row is one colour.
constexpr int kSkyW = 8, kSkyShownW = 1280, kSkyH = 720;
// The sun's picture and where it lies on the sky: its centre 240 px right of the sky's and 98 px
// above it. A level draws the sky at twice its size about the view's centre, a menu at its own
// size: there the sun stays clear of the buttons' column, here inside the view's right edge and
// below the HUD's score.
constexpr int kSunSize = 180, kSunX = 880 - kSunSize / 2, kSunY = 262 - kSunSize / 2;

Canvas Sky(const BgTheme& t) {
  Canvas c(kSkyW, kSkyH);
  c.VGradient(0, 0, kSkyW, 430, t.skyTop, Mix(t.skyTop, t.skyBottom, 0.55f));
  c.VGradient(0, 430, kSkyW, 290, Mix(t.skyTop, t.skyBottom, 0.55f), t.skyBottom);
  return c;
}

// The disc and its glow on clear pixels, blended over the sky where it is drawn.
Canvas Sun() {
  Canvas c(kSunSize, kSunSize);
  Mask sun(kSunSize, kSunSize);
  sun.Circle(kSunSize / 2, kSunSize / 2, 45);
  c.Glow(sun, Hex(0xFFF0C0, 90), 40);
  c.Fill(sun, Hex(0xFFF4D2));
  return c;
}

Canvas Clouds(const BgTheme& t) {
  Canvas c(kStripW, 256);
  Mask m(kStripW, 256);
  for (int i = 0; i < 9; ++i) {
    Mask one(kStripW, 256);
    // Low in the strip: the view's top edge crosses the strip's upper third on level ground.
    float cx = i * (kStripW / 9.0f) + Hash01(i, 0, 21) * 120, cy = 186 + Hash01(i, 1, 21) * 40;
    float size = 0.7f + Hash01(i, 2, 21) * 0.45f;
    for (int k = 0; k < 5; ++k) {
      float bx = cx + (k - 2) * 34 * size, by = cy - (k == 1 || k == 2 ? 18 : 0) * size;
      float r = (k == 0 || k == 4 ? 26 : 38) * size;
      for (float wrap : {0.0f, static_cast<float>(-kStripW), static_cast<float>(kStripW)}) one.Circle(bx + wrap, by, r);
    }
    // Flat bottoms, as clouds have on a calm day.
    m.Union(one.Subtract(Mask(kStripW, 256).Rect(0, cy + 14 * size, kStripW, 256)));
  }
  // Opaque bodies: the sun behind a cloud must not show through it.
  Style s{t.cloud, t.cloud, t.cloudShade, WithAlpha(t.cloudEdge, 150), true, true};
  m.SetBeyondX(Mask::Beyond::Wrap, Mask::Beyond::Wrap);
  c.Paint(m, s);
  return c;
}

Canvas Hills(int h, Rgb base, const float (&amp)[4], const int (&periods)[4], float baseline, int seed, bool snow,
             bool trees, float plateau = 0) {
  Canvas c(kStripW, h);
  Mask m(kStripW, h), caps(kStripW, h);
  for (int x = 0; x < kStripW; ++x) {
    float top = baseline + Ridge(static_cast<float>(x), amp, periods, seed);
    if (plateau > 0) top = std::max(top, plateau);
    for (int y = std::max(0, static_cast<int>(top)); y < h; ++y) m.Set(x, y);
    if (snow) {
      float line = baseline - 70 + Ridge(x * 1.0f, {6, 4, 3, 2}, {23, 37, 51, 79}, seed + 3);
      for (int y = std::max(0, static_cast<int>(top)); y < line; ++y) caps.Set(x, y);
    }
  }
  // The strip repeats: its edge columns join each other.
  m.SetBeyondX(Mask::Beyond::Wrap, Mask::Beyond::Wrap);
  Style s = StyleOf(base);
  s.outlined = false;
  c.Paint(m, s);
  // Haze toward the foot of the range, so distance reads.
  for (int y = static_cast<int>(baseline); y < h; ++y) {
    float t = static_cast<float>(y - baseline) / (h - baseline);
    for (int x = 0; x < kStripW; ++x)
      if (m.at(x, y)) c.Blend(x, y, WithAlpha(Scale(base, 0.8f), static_cast<std::uint8_t>(110 * t)));
  }
  if (snow) {
    caps.Intersect(m).SetBeyondX(Mask::Beyond::Wrap, Mask::Beyond::Wrap);
    Style cap = StyleOf(palette::kSnow);
    cap.outlined = false;
    c.Paint(caps, cap);
  }
  if (trees) {
    Mask pines(kStripW, h);
    for (int i = 0; i < 60; ++i) {
      float x = i * (kStripW / 60.0f) + Hash01(i, 5, seed) * 20;
      float top = baseline + Ridge(x, amp, periods, seed) + 14;
      float th = 26 + Hash01(i, 6, seed) * 18;
      for (float wrap : {0.0f, static_cast<float>(-kStripW), static_cast<float>(kStripW)})
        pines.Polygon({{x + wrap, top - th}, {x + wrap + 9, top}, {x + wrap - 9, top}});
    }
    c.Paint(pines.SetBeyondX(Mask::Beyond::Wrap, Mask::Beyond::Wrap), StyleOf(Scale(base, 0.7f)));
  }
  return c;
}

Canvas Foreground(const BgTheme& t) {
  constexpr int h = 96;
  Canvas c(kStripW, h);
  Mask m(kStripW, h);
  for (int x = 0; x < kStripW; ++x) {
    float top = 40 + Ridge(static_cast<float>(x), {6, 4, 3, 2}, {8, 19, 41, 97}, 9);
    for (int y = static_cast<int>(top); y < h; ++y) m.Set(x, y);
  }
  for (int i = 0; i < 220; ++i) {
    float x = i * (kStripW / 220.0f) + Hash01(i, 1, 33) * 6;
    float top = 40 + Ridge(x, {6, 4, 3, 2}, {8, 19, 41, 97}, 9);
    float len = 14 + Hash01(i, 2, 33) * 26, lean = (Hash01(i, 3, 33) - 0.5f) * 14;
    m.Polygon({{x - 3, top + 4}, {x + lean, top - len}, {x + 3, top + 4}});
  }
  c.Paint(m.SetBeyondX(Mask::Beyond::Wrap, Mask::Beyond::Wrap), StyleOf(t.foreground));
  Mask flowers(kStripW, h);
  for (int i = 0; i < 40; ++i) {
    float x = 20 + i * (kStripW / 40.0f) + Hash01(i, 4, 33) * 30;
    float y = 36 + Ridge(x, {6, 4, 3, 2}, {8, 19, 41, 97}, 9) - Hash01(i, 5, 33) * 10;
    flowers.Circle(x, y, 2.5f);
  }
  c.Paint(flowers.SetBeyondX(Mask::Beyond::Wrap, Mask::Beyond::Wrap), StyleOf(t.flower));
  return c;
}

// The strip with one more texel column at each side, the opposite edge's wrapped: placed side by
// side, neighbouring pieces overlap by two texels, so a piece put half a pixel off (each one's
// position is rounded to the screen on its own) leaves no gap for the sky to show through. Only
// opaque texels are repeated, so a translucent edge is not laid on twice where the pieces overlap.
Canvas Overlapping(const Canvas& strip) {
  Canvas c(strip.w() + 2, strip.h());
  for (int y = 0; y < strip.h(); ++y) {
    for (int x = 0; x < strip.w(); ++x) c.Put(x + 1, y, strip.Get(x, y));
    const Rgb right = strip.Get(strip.w() - 1, y), left = strip.Get(0, y);
    if (right.a == 255) c.Put(0, y, right);
    if (left.a == 255) c.Put(strip.w() + 1, y, left);
  }
  return c;
}

// The strip without the clear rows above its highest pixel: it stands on its bottom edge, so it is
// drawn where it was, and a level keeps (and scales) none of the empty rows.
Canvas WithoutClearTop(const Canvas& strip) {
  int top = 0;
  auto clear = [&](int y) {
    for (int x = 0; x < strip.w(); ++x)
      if (strip.Get(x, y).a != 0) return false;
    return true;
  };
  while (top < strip.h() - 1 && clear(top)) ++top;
  Canvas c(strip.w(), strip.h() - top);
  for (int y = top; y < strip.h(); ++y)
    for (int x = 0; x < strip.w(); ++x) c.Put(x, y - top, strip.Get(x, y));
  return c;
}

AtlasBuilder One(const std::string& name, Canvas c, float pivotX, float pivotY) {
  AtlasBuilder a(name);
  a.Add(name, std::move(c), pivotX, pivotY);
  return a;
}
}  // namespace

// Strips repeat every 2048 px (drawn 2050 wide, overlapping their neighbours); each stands on its
// bottom edge. One set per level
// theme: bg_*, bg_snow_*, bg_canyon_*.
std::vector<AtlasBuilder> MakeBackgrounds() {
  using namespace palette;
  const Rgb white = Hex(0xFFFFFF), cloudShade = Hex(0xDCE4F2), cloudEdge = Hex(0xB8C4DC);
  const BgTheme themes[] = {
      {"bg_", kSkyTop, kSkyBottom, white, cloudShade, cloudEdge, kFarHill, kNearHill, Scale(kGrass, 0.55f), kHeroBand,
       true, true, 0, 0},
      {"bg_snow_", Hex(0x5C7CB8), Hex(0xDCE6F2), white, Hex(0xC8D2E4), Hex(0x98A6C4), Hex(0x8C9CC8), Hex(0x5E7494),
       Hex(0xDDEBFA), kIce, true, true, 0, 0},
      {"bg_canyon_", Hex(0x3E6CB4), Hex(0xFAD49A), Hex(0xFFF4E4), Hex(0xF2D4BC), Hex(0xD0A88C), Hex(0xC8927A),
       Hex(0xA85A3C), Hex(0x9C8A44), Hex(0xE8683C), false, false, 150, 120},
  };
  std::vector<AtlasBuilder> out;
  for (const BgTheme& t : themes) {
    // Each theme's sheet holds its sun, so a level shows no sheet but its own.
    AtlasBuilder sky(t.prefix + "sky");
    sky.Add(t.prefix + "sky", Sky(t), 0.5f, 0.5f);
    sky.ShowStretched(kSkyShownW, kSkyH);
    sky.LayOver(t.prefix + "sun", kSunX, kSunY);
    sky.Add(t.prefix + "sun", Sun(), 0.5f, 0.5f);
    out.push_back(std::move(sky));
    // Clouds and near hills show in levels alone; the far hills keep their height, which the
    // menu-type screens' cover layout works from.
    out.push_back(One(t.prefix + "clouds", WithoutClearTop(Overlapping(Clouds(t))), 0.5f, 1.0f));
    out.push_back(One(t.prefix + "far_hills",
                      Overlapping(Hills(400, t.farHill, {60, 34, 18, 8}, {3, 7, 13, 29}, 190, 1, t.farSnow, false,
                                        t.farPlateau)),
                      0.5f, 1.0f));
    out.push_back(One(t.prefix + "near_hills",
                      WithoutClearTop(Overlapping(Hills(300, t.nearHill, {36, 22, 10, 5}, {4, 9, 17, 37}, 140, 2,
                                                        false, t.nearTrees, t.nearPlateau))),
                      0.5f, 1.0f));
    out.push_back(One(t.prefix + "foreground", Overlapping(Foreground(t)), 0.5f, 1.0f));
  }
  return out;
}

}  // namespace artgen
