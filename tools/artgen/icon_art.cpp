/*
 * Paints the icon from back to front: sky, peak, snow, ground, hero, rim. The landscape is clipped
 * to one rounded tile, so the corners outside it stay unpainted.
 */
#include <string>

#include "art_sheets.h"
#include "palette.h"

namespace artgen {

// App icon, 512 x 512: the hero's face under a snowy peak.
AtlasBuilder MakeIcon(const AtlasBuilder& hero) {
  constexpr int s = 512;
  Canvas c(s, s);
  Mask tile(s, s);
  tile.RoundRect(8, 8, s - 16, s - 16, 96);
  Canvas sky(s, s);
  sky.VGradient(0, 0, s, s, palette::kSkyTop, palette::kSkyBottom);
  for (int y = 0; y < s; ++y)
    for (int x = 0; x < s; ++x)
      if (tile.at(x, y)) c.Put(x, y, sky.Get(x, y));
  Mask peak(s, s);
  peak.Polygon({{20, 420}, {250, 110}, {330, 220}, {380, 170}, {500, 360}, {500, 504}, {20, 504}});
  peak.Intersect(tile);
  c.Paint(peak, StyleOf(palette::kFarHill));
  Mask snow(s, s);
  snow.Polygon({{196, 184}, {250, 110}, {300, 180}, {270, 196}, {248, 176}, {224, 200}});
  c.Paint(snow, StyleOf(palette::kSnow));
  Mask ground(s, s);
  ground.Rect(0, 440, s, 80).Intersect(tile);
  c.Paint(ground, StyleOf(palette::kGrass));
  // Without this frame the icon is still made, just with no hero on it.
  if (const Canvas* run = hero.Find("run_1")) {
    const int k = 6;
    // Row 62 of the hero frame, just under the boots, lands on y = 460, inside the grass that
    // starts at 440.
    c.Blit(run->Upscaled(k), 150, 460 - 62 * k);
  }
  Mask rim(s, s);
  // Radii of 96 and 88 keep the rim 8 wide around the corners too.
  rim.RoundRect(8, 8, s - 16, s - 16, 96).Subtract(Mask(s, s).RoundRect(16, 16, s - 32, s - 32, 88));
  c.Fill(rim, palette::kInk);
  AtlasBuilder a("icon");
  a.Add("icon", std::move(c));
  return a;
}

}  // namespace artgen
