#include "render_fixture.h"
#include "support/argb_picture.h"
#include "support/temp_dir.h"
#include "engine/tiled/tile_layer_renderer.h"
#include "engine/tiled/tilemap_layer.h"

namespace {

constexpr std::uint32_t kBlack = 0xFF000000u;

// A centred sprite at the default zoom lands pixel for pixel: opaque art pixels exactly, clear
// ones show the background.
void ExpectDrawnOneToOne(RenderFixture& f, const eng::Sprite& s, int left, int top, bool mirrored) {
  const auto& frame = s.Frame();
  int opaque = 0;
  for (int y = 0; y < frame.h; ++y)
    for (int x = 0; x < frame.w; ++x) {
      std::uint32_t art = RenderFixture::SheetPixel(s, mirrored ? frame.w - 1 - x : x, y);
      std::uint32_t got = f.render->screen().PixelAt(left + x, top + y);
      if ((art >> 24) == 0xFF) {
        ++opaque;
        ASSERT_EQ(got, art) << "at " << x << "," << y << (mirrored ? " mirrored" : "");
      } else if ((art >> 24) == 0) {
        ASSERT_EQ(got, kBlack) << "at " << x << "," << y << (mirrored ? " mirrored" : "");
      }
    }
  EXPECT_GT(opaque, 300);  // the hero is really there, not a blank frame
}

TEST_F(RenderFixture, SpritesDrawOneToOneAroundTheirPivotAndMirrorWithNegativeScale) {
  eng::Sprite hero = SpriteOf("art/hero.json", "idle_0");
  ASSERT_EQ(hero.Frame().w, 40);
  ASSERT_EQ(hero.Frame().h, 64);
  AddSprite("hero", hero, {0.0f, 0.0f});
  // 1 unit right of the centre is 200 px right; the pivot is the frame's centre.
  auto& mirrored = AddSprite("mirrored", hero, {1.0f, 0.5f});
  mirrored.gameObject().localScale = {-1.0f, 1.0f, 1.0f};
  Frame();
  ExpectDrawnOneToOne(*this, hero, 640 - 20, 360 - 32, false);
  ExpectDrawnOneToOne(*this, hero, 840 - 20, 260 - 32, true);
  EXPECT_EQ(Pixel(5, 5), kBlack);
}

TEST_F(RenderFixture, ColourTintsAndAlphaBlendsOverWhatIsBelow) {
  eng::Sprite white = SpriteOf("art/effects.json", "square");  // 4x4 opaque white
  auto& red = AddSprite("red", white, {-1.0f, 0.0f});
  red.color = {1.0f, 0.0f, 0.0f, 1.0f};
  auto& half = AddSprite("half", white, {1.0f, 0.0f});
  half.color = {1.0f, 1.0f, 1.0f, 0.5f};
  Frame();
  EXPECT_EQ(Pixel(440, 360), 0xFFFF0000u);
  std::uint32_t blended = Pixel(840, 360);
  int g = (blended >> 8) & 0xFF;
  EXPECT_NEAR(g, 128, 2);
}

TEST_F(RenderFixture, LayerThenOrderThenSubmissionDecideWhatIsOnTop) {
  struct Case {
    const char* what;
    int firstLayer, firstOrder, secondLayer, secondOrder;
    bool firstOnTop;
  } cases[] = {
      {"higher order wins", 1, 5, 1, 2, true},
      {"layer beats order", 2, -5, 1, 50, true},
      {"ties go to the later one", 1, 0, 1, 0, false},
  };
  for (const Case& c : cases) {
    Build(1);
    eng::Sprite white = SpriteOf("art/effects.json", "square");
    auto& a = AddSprite("a", white, {0.0f, 0.0f});
    a.color = {1.0f, 0.0f, 0.0f, 1.0f};
    a.sortingLayer.index = c.firstLayer;
    a.sortingOrder = c.firstOrder;
    auto& b = AddSprite("b", white, {0.0f, 0.0f});
    b.color = {0.0f, 0.0f, 1.0f, 1.0f};
    b.sortingLayer.index = c.secondLayer;
    b.sortingOrder = c.secondOrder;
    Frame();
    EXPECT_EQ(Pixel(640, 360), c.firstOnTop ? 0xFFFF0000u : 0xFF0000FFu) << c.what;
  }
}

TEST_F(RenderFixture, TileLayerDrawsCellsEdgeToEdgeFlipsAndSkipsEmptyOnes) {
  eng::GameObject& o = engine->CreateObject("layer");
  auto& tiles = o.AddComponent<eng::TilemapLayer>();
  tiles.width = 40;
  tiles.height = 3;
  eng::TilesetInfo set;
  set.firstGid = 1;
  set.tileCount = 12;
  set.columns = 4;
  set.image = "art/tiles.png";
  tiles.tilesets = {set};
  tiles.tiles.assign(40 * 3, 2);  // gid 2: ground fill, sheet cell (64, 0)
  tiles.tiles[40 + 2] = 0;        // a hole
  tiles.tiles[40 + 4] = static_cast<int>(2u | eng::TilemapLayer::kFlipHorizontal);
  o.localPosition = {-3.2f, -0.32f, 0.0f};  // the lower-left corner: the top row starts at screen y 232
  o.AddComponent<eng::TileLayerRenderer>();
  Frame();
  SDL_Surface* img = render->atlases().LoadImage("art/tiles.png").ReadPixels();
  ASSERT_NE(img, nullptr);
  auto art = [&](int x, int y) { return static_cast<const std::uint32_t*>(img->pixels)[y * (img->pitch / 4) + x]; };
  for (int c : {0, 5, 19}) {
    EXPECT_EQ(Pixel(c * 64, 232), art(64, 0));
    EXPECT_EQ(Pixel(c * 64 + 63, 232 + 63), art(127, 63));
    EXPECT_EQ(Pixel(c * 64 + 30, 232 + 128 + 17), art(64 + 30, 17));
  }
  EXPECT_EQ(Pixel(4 * 64 + 10, 232 + 64 + 5), art(64 + 63 - 10, 5));  // mirrored cell
  EXPECT_EQ(Pixel(2 * 64 + 20, 232 + 64 + 20), kBlack);
  EXPECT_EQ(Pixel(20, 232 - 1), kBlack);
  EXPECT_EQ(Pixel(20, 232 + 192), kBlack);
  SDL_FreeSurface(img);
  // Only the cells in view are drawn: 20 columns of 40 are on screen.
  EXPECT_EQ(render->lastQuadCount(), 20u * 3u - 1u);
}

TEST_F(RenderFixture, ScreenshotHoldsTheLastFrameExactly) {
  AddSprite("hero", SpriteOf("art/hero.json", "run_2"), {0.3f, -0.2f});
  AddSprite("star", SpriteOf("art/props.json", "star_0"), {-0.7f, 0.4f});
  Frame(2);
  testing_support::TempDir dir;
  std::string error;
  ASSERT_TRUE(render->WriteScreenshot(dir.File("shot.png"), error)) << error;
  SDL_Surface* shot = testing_support::LoadArgb(dir.File("shot.png"));
  ASSERT_NE(shot, nullptr);
  ASSERT_EQ(shot->w, 1280);
  ASSERT_EQ(shot->h, 720);
  int differing = 0, lit = 0;
  for (int y = 0; y < 720; ++y)
    for (int x = 0; x < 1280; ++x) {
      std::uint32_t p = static_cast<const std::uint32_t*>(shot->pixels)[y * (shot->pitch / 4) + x];
      differing += p != Pixel(x, y);
      lit += p != kBlack;
    }
  SDL_FreeSurface(shot);
  EXPECT_EQ(differing, 0);
  EXPECT_GT(lit, 1000);
}

TEST_F(RenderFixture, ScreenshotIntoAMissingFolderFailsWithAReason) {
  Frame();
  std::string error;
  EXPECT_FALSE(render->WriteScreenshot("/nonexistent-folder/shot.png", error));
  EXPECT_FALSE(error.empty());
}

}  // namespace

namespace {

// Turned a quarter, a half or three quarters about its pivot, every opaque pixel of the picture
// lands where the turn takes it (counter-clockwise, as the world turns), mirrored ones too.
TEST_F(RenderFixture, ASpriteTurnsAboutItsPivotCounterClockwise) {
  eng::Sprite hero = SpriteOf("art/hero.json", "idle_0");
  struct Turn {
    float degrees;
    bool mirrored;
    int (*x)(int, int);
    int (*y)(int, int);
  };
  // Screen pixel of the frame's pixel (x, y); the pivot, the frame's centre, sits at (640, 360).
  const Turn turns[] = {
      {90.0f, false, [](int, int y) { return 608 + y; }, [](int x, int) { return 379 - x; }},
      {180.0f, false, [](int x, int) { return 659 - x; }, [](int, int y) { return 391 - y; }},
      {-90.0f, false, [](int, int y) { return 671 - y; }, [](int x, int) { return 340 + x; }},
      // Mirrored first, then turned: the frame's pixel x sits where 39 - x would.
      {90.0f, true, [](int, int y) { return 608 + y; }, [](int x, int) { return 379 - (39 - x); }},
  };
  auto& r = AddSprite("hero", hero, {0.0f, 0.0f});
  for (const Turn& t : turns) {
    r.gameObject().localRotation = t.degrees;
    r.gameObject().localScale = {t.mirrored ? -1.0f : 1.0f, 1.0f, 1.0f};
    Frame();
    int opaque = 0;
    for (int y = 0; y < hero.Frame().h; ++y)
      for (int x = 0; x < hero.Frame().w; ++x) {
        std::uint32_t art = RenderFixture::SheetPixel(hero, x, y);
        if ((art >> 24) != 0xFF) continue;
        ++opaque;
        ASSERT_EQ(Pixel(t.x(x, y), t.y(x, y)), art) << t.degrees << (t.mirrored ? " mirrored" : "") << " at " << x << "," << y;
      }
    EXPECT_GT(opaque, 300);
  }
}

}  // namespace
