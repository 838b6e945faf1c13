#include <gtest/gtest.h>

#include <vector>

#include "engine/render/pixel_coverage.h"
#include "render_fixture.h"

namespace {

// The shipped backgrounds cut into pieces: together they hold every pixel that is not clear,
// they never overlap, and a piece drawn without blending is opaque to the last pixel.
TEST_F(RenderFixture, PiecesOfTheBackgroundsHoldEveryVisiblePixelOnceAndOpaqueOnesAreOpaque) {
  for (const char* name : {"bg_sky", "bg_far_hills", "bg_near_hills", "bg_clouds", "bg_foreground"}) {
    eng::Sprite s = SpriteOf(std::string("art/") + name + ".json", name);
    const eng::AtlasFrame& f = s.Frame();
    EXPECT_TRUE(s.atlas->PiecesOf(s.frame).empty()) << name << ": cut before its pixels were read";
    ASSERT_NE(s.atlas->TextureFor(render->screen().renderer()), nullptr) << name;  // cut from the pixels it is made of
    const std::vector<eng::PicturePiece>& pieces = s.atlas->PiecesOf(s.frame);
    ASSERT_FALSE(pieces.empty()) << name;
    std::vector<int> cover(static_cast<std::size_t>(f.w * f.h), 0);
    for (const eng::PicturePiece& p : pieces) {
      for (int y = p.rect.y; y < p.rect.y + p.rect.h; ++y)
        for (int x = p.rect.x; x < p.rect.x + p.rect.w; ++x) {
          ++cover[static_cast<std::size_t>(y * f.w + x)];
          if (p.opaque) {
            ASSERT_EQ(RenderFixture::SheetPixel(s, x, y) >> 24, 0xFFu) << name << " at " << x << "," << y;
          }
        }
    }
    int drawn = 0;
    for (int y = 0; y < f.h; ++y)
      for (int x = 0; x < f.w; ++x) {
        int n = cover[static_cast<std::size_t>(y * f.w + x)];
        ASSERT_LE(n, 1) << name << " at " << x << "," << y;
        if ((RenderFixture::SheetPixel(s, x, y) >> 24) != 0) {
          ASSERT_EQ(n, 1) << name << " at " << x << "," << y;
        }
        drawn += n;
      }
    if (std::string(name) != "bg_sky") {
      EXPECT_LT(drawn, f.w * f.h) << name << ": nothing was left out";
    }
  }
  // A small picture is drawn whole.
  eng::Sprite hero = SpriteOf("art/hero.json", "idle_0");
  ASSERT_NE(hero.atlas->TextureFor(render->screen().renderer()), nullptr);
  EXPECT_TRUE(hero.atlas->PiecesOf(hero.frame).empty());
}

// Mirrored, the pieces land where a mirrored copy of the whole picture would: the frame drawn
// mirrored about its centre is the unmirrored frame read right to left.
TEST_F(RenderFixture, AMirroredBackgroundIsTheUnmirroredOneReadBackwards) {
  eng::Sprite hills = SpriteOf("art/bg_far_hills.json", "bg_far_hills");
  auto& layer = AddSprite("hills", hills, {0.0f, 0.0f});
  Frame();
  std::vector<std::uint32_t> plain(1280 * 720);
  for (int y = 0; y < 720; ++y)
    for (int x = 0; x < 1280; ++x) plain[static_cast<std::size_t>(y * 1280 + x)] = Pixel(x, y);
  layer.flipX = true;
  Frame();
  int differing = 0, lit = 0;
  for (int y = 0; y < 720; ++y)
    for (int x = 0; x < 1280; ++x) {
      std::uint32_t want = plain[static_cast<std::size_t>(y * 1280 + 1279 - x)];
      differing += Pixel(x, y) != want;
      lit += want != 0xFF000000u;
    }
  EXPECT_GT(lit, 100000);
  EXPECT_EQ(differing, 0);
}

}  // namespace
