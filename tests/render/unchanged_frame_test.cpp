// A frame that would put on the screen exactly what is there already is neither drawn nor
// presented; any change, and a second of sameness, draws again.
#include <gtest/gtest.h>

#include <functional>

#include "engine/input/input.h"
#include "engine/ui/ui_system.h"
#include "render_fixture.h"
#include "support/sampled_pixels.h"
#include "support/temp_dir.h"

namespace {

std::vector<std::uint32_t> Pixels(eng::RenderSystem& render) { return testing_support::SampledPixels(render, 2); }

TEST_F(RenderFixture, AStillSceneIsDrawnOnceAndAgainOnlyWhenSomethingMoves) {
  eng::Sprite white = SpriteOf("art/effects.json", "square");
  auto& square = AddSprite("square", white, {0.0f, 0.0f});
  Frame();
  ASSERT_EQ(Pixel(640, 360), 0xFFFFFFFFu);
  Frame(10);
  EXPECT_EQ(render->unchangedFrames(), 10u);
  EXPECT_EQ(Pixel(640, 360), 0xFFFFFFFFu) << "the undrawn frames keep what was drawn";

  // Each change is drawn in its own frame, then sameness is left alone again.
  struct Change {
    const char* what;
    std::function<void()> apply;
    int x, y;
    std::uint32_t want;
  } changes[] = {
      {"moved", [&] { square.gameObject().localPosition = {1.0f, 0.0f, 0.0f}; }, 840, 360, 0xFFFFFFFFu},
      {"tinted", [&] { square.color = {1.0f, 0.0f, 0.0f, 1.0f}; }, 840, 360, 0xFFFF0000u},
      {"background", [&] { camera->backgroundColor = {0.0f, 0.0f, 1.0f, 1.0f}; }, 5, 5, 0xFF0000FFu},
      {"hidden", [&] { square.SetEnabled(false); }, 840, 360, 0xFF0000FFu},
  };
  for (const Change& c : changes) {
    const std::uint64_t before = render->unchangedFrames();
    c.apply();
    Frame();
    EXPECT_EQ(render->unchangedFrames(), before) << c.what << " is drawn";
    EXPECT_EQ(Pixel(c.x, c.y), c.want) << c.what;
    Frame(3);
    EXPECT_EQ(render->unchangedFrames(), before + 3) << "after " << c.what;
  }
  EXPECT_EQ(Pixel(640, 360), 0xFF0000FFu) << "the first place was drawn over";
}

TEST_F(RenderFixture, SamenessIsDrawnAgainEverySecondAndNeverWhenSkippingIsOff) {
  Frame();
  Frame(120);
  EXPECT_EQ(render->unchangedFrames(), 119u) << "60 undrawn frames, one drawn, 59 undrawn";
  render->SetSkipUnchangedFrames(false);
  Frame(5);
  EXPECT_EQ(render->unchangedFrames(), 119u);
}

// The shipped main menu left alone is drawn once; selecting a button lights it, and that frame is
// drawn with the button's look.
TEST(UnchangedFrames, TheShippedMenuIsDrawnOnlyWhenItsLookChanges) {
  testing_support::TempDir data;
  auto engine = testing_support::MakeFullEngine(RIDGERUN_SOURCE_CONTENT, data.path());
  ASSERT_TRUE(engine->LoadSceneNow("Start"));
  ASSERT_TRUE(engine->LoadSceneNow("MainMenu"));
  auto* render = engine->system<eng::RenderSystem>();
  ASSERT_NE(render, nullptr);
  testing_support::RunFrames(*engine, 30);
  const std::uint64_t still = render->unchangedFrames();
  EXPECT_GE(still, 25u) << "a menu nobody touches is not drawn again";

  // An arrow key selects a button: its look lights up.
  const std::vector<std::uint32_t> before = Pixels(*render);
  eng::InputEvent down;
  down.device = eng::InputDevice::Key;
  down.action = eng::InputAction::Down;
  down.key = eng::Key::Down;
  engine->system<eng::Input>()->Inject(down);
  testing_support::RunFrames(*engine, 1);
  ASSERT_NE(engine->system<eng::UiSystem>()->selected(), nullptr);
  EXPECT_EQ(render->unchangedFrames(), still) << "the selected look is drawn";
  EXPECT_NE(Pixels(*render), before) << "and shows";
  down.action = eng::InputAction::Up;
  engine->system<eng::Input>()->Inject(down);
  testing_support::RunFrames(*engine, 6);
  EXPECT_EQ(render->unchangedFrames(), still + 6) << "the key's release changes nothing on the screen";
}

}  // namespace
