// Where two tiles of a row or two pieces of a scenery strip meet, the shipped levels show no thin
// light or dark line, wherever the camera stands: the columns either side of a join look like the
// columns around them.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <string_view>

#include "engine/input/input.h"
#include "engine/input/input_script.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tiled/tilemap_layer.h"
#include "render_fixture.h"
#include "support/test_engine.h"

namespace {

int Brightness(std::uint32_t p) { return static_cast<int>(((p >> 16) & 255) + ((p >> 8) & 255) + (p & 255)); }

// The pixel stands out the same way from both of its neighbours, which look alike (one surface
// goes on across the join; an edge of the picture that only passes by has unlike sides).
bool StandsOut(int at, int left, int right) {
  constexpr int kNoise = 12;  // of 765, the sum of three channels
  if (std::abs(left - right) > 2 * kNoise) return false;
  return (at - left > kNoise && at - right > kNoise) || (left - at > kNoise && right - at > kNoise);
}

// Rows of [y0, y1) in which the join at x (between columns x-1 and x) shows as a line, 1 or 2
// pixels wide, against the columns two and three away.
int LineRows(const eng::Screen& screen, int x, int y0, int y1) {
  int rows = 0;
  for (int y = std::max(0, y0); y < std::min(720, y1); ++y) {
    int left = Brightness(screen.PixelAt(x - 3, y)), right = Brightness(screen.PixelAt(x + 2, y));
    rows += StandsOut(Brightness(screen.PixelAt(x - 1, y)), left, right) ||
            StandsOut(Brightness(screen.PixelAt(x, y)), left, right);
  }
  return rows;
}

int ScreenX(const eng::CameraView& view, float worldX) { return static_cast<int>(std::lround(view.ToScreen({worldX, 0}).x)); }
int ScreenY(const eng::CameraView& view, float worldY) { return static_cast<int>(std::lround(view.ToScreen({0, worldY}).y)); }

// Ground and platform tiles continue into each other; the stone steps' mortar lines are meant.
bool JoinsOn(const eng::TilemapLayer& layer, int col, int row) {
  std::uint32_t gid = layer.GidAt(col, row);
  const eng::TilesetInfo* set = gid != 0 ? layer.TilesetOf(gid) : nullptr;
  constexpr int kFirstStep = 10;
  return set != nullptr && static_cast<int>(gid) - set->firstGid < kFirstStep;
}

// Checks every join in view (of the scenery pieces whose names start with `pieces`); returns how
// many were looked at.
int CheckJoins(eng::Engine& engine, const std::string& where, std::string_view pieces = "") {
  const eng::Screen& screen = engine.system<eng::RenderSystem>()->screen();
  auto* camera = engine.FindFirst<eng::Camera>();
  eng::GameObject* hero = engine.FindObject("Hero");
  eng::GameObject* ground = engine.FindObject("Ground");
  eng::GameObject* scenery = engine.FindObject("Scenery");
  if (camera == nullptr || hero == nullptr || ground == nullptr || scenery == nullptr) {
    ADD_FAILURE() << where << ": the level lacks its camera, hero, ground or scenery";
    return 0;
  }
  const eng::CameraView view = camera->View(1280, 720);
  const int heroX = ScreenX(view, hero->position().x);
  int checked = 0;

  const auto& layer = *ground->GetComponent<eng::TilemapLayer>();
  const eng::Vec2 topLeft = ground->position().xy() + eng::Vec2{0.0f, layer.height * layer.tileSize.y};
  for (int row = 0; row < layer.height; ++row) {
    int y0 = ScreenY(view, topLeft.y - row * layer.tileSize.y), y1 = ScreenY(view, topLeft.y - (row + 1) * layer.tileSize.y);
    if (y1 <= 0 || y0 >= 720) continue;
    for (int col = 0; col + 1 < layer.width; ++col) {
      int x = ScreenX(view, topLeft.x + (col + 1) * layer.tileSize.x);
      // The hero's own outline may stand at a join.
      if (x < 4 || x > 1275 || std::abs(x - heroX) < 100) continue;
      if (!JoinsOn(layer, col, row) || !JoinsOn(layer, col + 1, row)) continue;
      ++checked;
      EXPECT_LE(LineRows(screen, x, y0, y1), (y1 - y0) / 10)
          << where << ": a line where tiles " << col << " and " << col + 1 << " of row " << row << " meet, at x " << x;
    }
  }

  // Each piece of a strip starts where the one before it ends; pieces that overlap their
  // neighbour by a texel or two meet halfway across the overlap.
  const auto joinOf = [&](const eng::SpriteRenderer& look, const eng::WorldRect& box) {
    float join = box.minX;
    for (eng::GameObject* other : scenery->children()) {
      auto* before = other->GetComponent<eng::SpriteRenderer>();
      eng::WorldRect b;
      if (before == nullptr || before == &look || !(before->sprite == look.sprite) || !before->WorldBounds(b)) continue;
      if (std::fabs(b.maxX - box.minX) < 0.05f) join = (b.maxX + box.minX) * 0.5f;
    }
    return join;
  };
  for (eng::GameObject* piece : scenery->children()) {
    auto* look = piece->GetComponent<eng::SpriteRenderer>();
    eng::WorldRect box;
    if (look == nullptr || !piece->name.starts_with(pieces) || !look->WorldBounds(box)) continue;
    int x = ScreenX(view, joinOf(*look, box));
    if (x < 4 || x > 1275 || std::abs(x - heroX) < 100) continue;
    // Only the rows where the strip's art reaches its edge: elsewhere the join is open sky.
    const eng::AtlasFrame& f = look->sprite.Frame();
    SDL_Surface* image = RenderFixture::SheetPixels(*look->sprite.atlas);
    int top = ScreenY(view, box.maxY), rowsOnScreen = ScreenY(view, box.minY) - top, rows = 0, lines = 0;
    for (int ay = 0; ay < f.h; ++ay) {
      auto alpha = static_cast<const std::uint32_t*>(image->pixels)[(f.y + ay) * (image->pitch / 4) + f.x] >> 24;
      if (alpha == 0) continue;
      int y0 = top + ay * rowsOnScreen / f.h, y1 = top + (ay + 1) * rowsOnScreen / f.h;
      rows += std::max(0, std::min(720, y1) - std::max(0, y0));
      lines += LineRows(screen, x, y0, y1);
    }
    if (rows < 20) continue;
    ++checked;
    EXPECT_LE(lines, rows / 10) << where << ": a line down " << piece->name << "'s left edge, at x " << x << " ("
                                << lines << " of " << rows << " rows)";
  }
  return checked;
}

class JoinSeamTest : public testing::TestWithParam<const char*> {};

// The hero stands at places a fraction of a pixel apart, so the camera and the parallax layers do.
TEST_P(JoinSeamTest, NoLineWhereTilesOrSceneryPiecesMeet) {
  auto engine = testing_support::MakeFullEngine(RIDGERUN_SOURCE_CONTENT);
  std::string error;
  ASSERT_TRUE(engine->LoadSceneNow("Start", &error)) << error;
  ASSERT_TRUE(engine->LoadSceneNow(GetParam(), &error)) << error;
  testing_support::RunFrames(*engine, 30);
  eng::GameObject* hero = engine->FindObject("Hero");
  ASSERT_NE(hero, nullptr);
  const eng::Vec3 start = hero->position();
  int checked = 0;
  for (int i = 0; i < 6; ++i) {
    hero->SetPosition({start.x + 0.7371f * static_cast<float>(i), start.y + 0.05f, start.z});
    testing_support::RunFrames(*engine, 4);
    checked += CheckJoins(*engine, std::string(GetParam()) + " step " + std::to_string(i));
  }
  EXPECT_GT(checked, 30);
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, JoinSeamTest, testing::Values("level_01", "level_02", "level_03"));

// Frame by frame while level_01's winning run passes the first join of its clouds: the join moves
// about a pixel a frame, so every fraction of a pixel comes by (a piece once drew a light line
// down the cloud in two of these frames, laid half a pixel over its neighbour).
TEST(JoinSeamAlongARun, NoLineWhereTheCloudPiecesMeetInAnyFrame) {
  auto engine = testing_support::MakeFullEngine(RIDGERUN_SOURCE_CONTENT);
  std::string error;
  ASSERT_TRUE(engine->LoadSceneNow("Start", &error)) << error;
  ASSERT_TRUE(engine->LoadSceneNow("level_01", &error)) << error;
  engine->system<eng::Input>()->Play(eng::LoadInputScript(std::string(RIDGERUN_SOURCE_CONTENT) + "/scripts/win_level_01.txt"));
  testing_support::RunFrames(*engine, 280);
  int checked = 0;
  for (int frame = 280; frame < 350; ++frame) {
    testing_support::RunFrames(*engine, 1);
    // The hills' joins there run behind the ground, whose stones would read as lines.
    checked += CheckJoins(*engine, "level_01 frame " + std::to_string(frame), "Clouds");
  }
  EXPECT_GT(checked, 60);
}

}  // namespace
