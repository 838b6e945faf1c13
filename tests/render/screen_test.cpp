/*
 * Checks that a window refuses to open without a display, both through the screen class and
 * through the whole game, then covers sprite references read from content, frame swaps and debug
 * lines. The first two tests force SDL's dummy driver. The others take their engine and renderer
 * from RenderFixture and judge sprites by their fields and drawn frames by single pixels.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include <nlohmann/json.hpp>

#include "engine/core/startup_error.h"
#include "engine/content/content_error.h"
#include "engine/content/field_traits.h"
#include "engine/content/read_context.h"
#include "engine/physics/debug_draw.h"
#include "render_fixture.h"
#include "support/run_game.h"
#include "support/temp_dir.h"

namespace {

TEST(Screen, AWindowWithNoDisplaySaysSoAndPointsAtHeadless) {
  // The dummy driver is what SDL falls back to with no display.
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  eng::Screen::Settings windowed;
  windowed.headless = false;
  eng::Screen screen(windowed);
  try {
    screen.Open();
    // FAIL returns from the test, so the second Open below is reached only once the first has
    // thrown.
    FAIL() << "a window opened on the dummy driver";
  } catch (const eng::StartupError& e) {
    EXPECT_NE(std::string(e.what()).find("no display"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("--headless"), std::string::npos) << e.what();
  }
  // Asked again (start-up does, to say why), it says so again instead of taking itself for open.
  EXPECT_THROW(screen.Open(), eng::StartupError);
}

// The shipped game in a window with no display, straight into a level as well as by the menu:
// refused with status 1, never a run that shows nothing.
TEST(Screen, TheShippedGameWithNoDisplayStopsWithItsMessage) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  for (const std::vector<std::string>& scene : {std::vector<std::string>{}, {"--scene", "level_01"}}) {
    // A new folder for each pass keeps the menu run's data and output out of the level run.
    testing_support::TempDir dir;
    std::vector<std::string> args{"--frames", "30", "--data-dir", dir.File("data")};
    args.insert(args.end(), scene.begin(), scene.end());
    EXPECT_EQ(testing_support::RunGame(args, dir.File("out.txt")), 1) << dir.Read("out.txt");
    EXPECT_NE(dir.Read("out.txt").find("no display to open a window on"), std::string::npos) << dir.Read("out.txt");
  }
}

// Read takes a "sheet.json#frame" string, and Write must give the same string back. Sizes are in
// world units at 200 pixels a unit, so 0.2 by 0.32 is a frame of 40 by 64 pixels.
TEST_F(RenderFixture, SpritesAreReadFromContentByAtlasAndFrameAndBadNamesAreRefused) {
  eng::ReadContext ctx{*engine, "scenes/x.json", "Hero", "sprite"};
  eng::Sprite s;
  eng::FieldTraits<eng::Sprite>::Read(s, eng::Json("art/hero.json#jump"), ctx);
  ASSERT_TRUE(s);
  EXPECT_EQ(s.Name(), "art/hero.json#jump");
  EXPECT_FLOAT_EQ(s.width(), 0.2f);
  EXPECT_FLOAT_EQ(s.height(), 0.32f);
  EXPECT_EQ(eng::FieldTraits<eng::Sprite>::Write(s, eng::WriteContext{*engine}), eng::Json("art/hero.json#jump"));

  // Where namesTheField is set, the error must also carry the file and field given to ctx;
  // otherwise only its text is checked.
  struct Bad {
    const char* text;
    const char* says;
    bool namesTheField;
  } cases[] = {
      {"art/hero.json", "sheet.json#frame", true},
      {"art/hero.json#no_such_frame", "no frame 'no_such_frame'", true},
      {"art/missing.json#idle_0", "missing.json", false},  // the missing file is named
      {"../../etc/passwd#x", "passwd", false},              // outside the content folder
  };
  for (const Bad& b : cases) {
    try {
      eng::FieldTraits<eng::Sprite>::Read(s, eng::Json(b.text), ctx);
      // Unlike FAIL, this lets the remaining cases run.
      ADD_FAILURE() << b.text << " was accepted";
    } catch (const eng::ContentError& e) {
      std::string what = e.what();
      EXPECT_NE(what.find(b.says), std::string::npos) << what;
      if (b.namesTheField) {
        EXPECT_EQ(e.file(), "scenes/x.json");
        EXPECT_EQ(e.field(), "sprite");
      }
    }
  }
}

TEST_F(RenderFixture, SwappingFramesStaysInTheSheet) {
  auto& r = AddSprite("hero", SpriteOf("art/hero.json", "idle_0"), {0.0f, 0.0f});
  EXPECT_TRUE(r.SetFrame("run_3"));
  EXPECT_EQ(r.sprite.Frame().name, "run_3");
  // A name the sheet lacks returns false and leaves the earlier frame in place.
  EXPECT_FALSE(r.SetFrame("nothing"));
  EXPECT_EQ(r.sprite.Frame().name, "run_3");
}

TEST_F(RenderFixture, DebugLinesFromPhysicsAreDrawnOnlyWhenShownAndOnlyForOneFrame) {
  auto& debug = engine->AddSystem(std::make_unique<eng::DebugDraw>(*engine));
  // With (640, 360) as the centre, the ray covers columns 440 to 840, so the checks sample its
  // middle and its left end.
  auto drawRay = [&] { debug.DrawLine({-1.0f, 0.5f}, {1.0f, 0.5f}, {0.0f, 1.0f, 0.0f, 1.0f}); };
  drawRay();
  Frame();
  EXPECT_EQ(Pixel(640, 260), 0xFF000000u);  // hidden by default
  render->debugLines().SetVisible(true);
  // Issues the ray from Update, within the frame being run. Update calls cast unchecked and an
  // empty std::function throws, so cast is later replaced by a lambda that does nothing, not by
  // null.
  struct Caster : eng::Component {
    std::function<void()> cast;
    void Update() override { cast(); }
  };
  auto& caster = engine->CreateObject("caster").AddComponent<Caster>();
  caster.cast = drawRay;
  Frame();
  EXPECT_EQ(Pixel(640, 260), 0xFF00FF00u);  // y 0.5 is 100 px above the centre
  EXPECT_EQ(Pixel(440, 260), 0xFF00FF00u);
  caster.cast = [] {};
  Frame();
  EXPECT_EQ(Pixel(640, 260), 0xFF000000u);
}

}  // namespace
