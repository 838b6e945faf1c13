#include <gtest/gtest.h>

#include <cmath>

#include <SDL_image.h>

#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tiled/tile_layer_renderer.h"
#include "engine/tiled/tilemap_layer.h"
#include "game/level/parallax_controller.h"
#include "support/test_engine.h"

namespace {

std::uint32_t SheetPixel(SDL_Surface* img, int x, int y) {
  return static_cast<const std::uint32_t*>(img->pixels)[y * (img->pitch / 4) + x];
}

// The test level as a headless run draws it: its camera on the hero, the hero's animated body
// and scenery behind. The frame is written to the test temp folder for a look.
TEST(LevelScreenshot, TheTestLevelDrawsItsGroundAndTheHeroPixelForPixel) {
  auto engine = testing_support::MakeFullEngine(RIDGERUN_SOURCE_CONTENT);
  std::string error;
  // As a run does: the start scene (the game manager lives on), then the level.
  ASSERT_TRUE(engine->LoadSceneNow("Start", &error)) << error;
  ASSERT_TRUE(engine->LoadSceneNow("test_level", &error)) << error;
  auto* render = engine->system<eng::RenderSystem>();
  ASSERT_NE(render, nullptr);
  eng::GameObject* hero = engine->FindObject("Hero");
  ASSERT_NE(hero, nullptr);
  // The level's own camera, its scenery and the hero's animated body, as the content made them.
  eng::GameObject* body = hero->FindChild("Body");
  ASSERT_NE(body, nullptr);
  auto& look = *body->GetComponent<eng::SpriteRenderer>();
  eng::GameObject* cameraObject = engine->FindObject("Main Camera");
  ASSERT_NE(cameraObject, nullptr);
  auto& camera = *cameraObject->GetComponent<eng::Camera>();
  EXPECT_EQ(camera.target.get(), hero);
  ASSERT_NE(engine->FindFirst<game::ParallaxController>(), nullptr);

  testing_support::RunFrames(*engine, 90);  // the hero falls onto the ground and settles
  std::string why;
  EXPECT_TRUE(render->WriteScreenshot(testing::TempDir() + "test_level.png", why)) << why;

  const eng::Screen& screen = render->screen();
  // The camera frames the hero closer than the art's own 200 pixels a unit: each art pixel is a
  // block of k by k, looked at in its middle so that rounding at a block's edge does not matter.
  const eng::CameraView view = camera.View(1280, 720);
  const int k = static_cast<int>(std::lround(view.pixelsPerUnit() / 200.0f));
  ASSERT_GE(k, 2) << "the hero stands a sixth of the view high, not a twelfth";
  // The hero's current frame, pixel for pixel around its pivot.
  eng::Vec2 at = view.ToScreen(body->position().xy());
  int left = static_cast<int>(std::lround(at.x)) - 20 * k, top = static_cast<int>(std::lround(at.y)) - 32 * k;
  const auto& frame = look.sprite.Frame();
  int same = 0, opaque = 0;
  SDL_Surface* heroSheet = look.sprite.atlas->ReadPixels();
  ASSERT_NE(heroSheet, nullptr);
  for (int y = 0; y < frame.h; ++y)
    for (int x = 0; x < frame.w; ++x) {
      std::uint32_t art = SheetPixel(heroSheet, frame.x + x, frame.y + y);
      if ((art >> 24) != 0xFF) continue;
      ++opaque;
      same += screen.PixelAt(left + x * k + k / 2, top + y * k + k / 2) == art;
    }
  SDL_FreeSurface(heroSheet);
  EXPECT_GT(opaque, 300);
  EXPECT_EQ(same, opaque);

  // Under the hero's feet lies the ground: the first filled cell below him, copied exactly from
  // the tileset wherever the hero does not cover it.
  eng::GameObject* ground = engine->FindObject("Ground");
  ASSERT_NE(ground, nullptr);
  const auto* layer = ground->GetComponent<eng::TilemapLayer>();
  ASSERT_NE(layer, nullptr);
  ASSERT_NE(ground->GetComponent<eng::TileLayerRenderer>(), nullptr);  // attached at load
  eng::Vec2 origin = ground->position().xy();
  int col = static_cast<int>((hero->position().x - origin.x) / layer->tileSize.x);
  int row = static_cast<int>(layer->height - (hero->position().y - origin.y) / layer->tileSize.y);
  while (row < layer->height && layer->GidAt(col, row) == 0) ++row;
  ASSERT_LT(row, layer->height);
  const eng::TilesetInfo* set = layer->TilesetOf(layer->GidAt(col, row));
  int id = static_cast<int>(layer->GidAt(col, row)) - set->firstGid;
  eng::TextureAtlas& tiles = render->atlases().LoadImage(set->image);
  SDL_Surface* sheet = tiles.ReadPixels();
  ASSERT_NE(sheet, nullptr);
  eng::Vec2 cell = view.ToScreen(origin + eng::Vec2{col * layer->tileSize.x, (layer->height - row) * layer->tileSize.y});
  int cx = static_cast<int>(std::lround(cell.x)), cy = static_cast<int>(std::lround(cell.y));
  EXPECT_GT(cy, top + 40 * k);  // the ground is below the hero's middle
  EXPECT_LE(cy, top + 66 * k);  // and right under his boots
  int checked = 0, matching = 0;
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      int sx = cx + x * k + k / 2, sy = cy + y * k + k / 2;
      if (sx >= left && sx < left + frame.w * k && sy >= top && sy < top + frame.h * k) continue;
      std::uint32_t art = SheetPixel(sheet, (id % set->columns) * 64 + x, (id / set->columns) * 64 + y);
      if ((art >> 24) != 0xFF) continue;
      ++checked;
      matching += screen.PixelAt(sx, sy) == art;
    }
  SDL_FreeSurface(sheet);
  EXPECT_GT(checked, 2000);
  EXPECT_EQ(matching, checked);
}

}  // namespace
