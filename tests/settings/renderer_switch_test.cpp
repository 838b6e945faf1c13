// The renderer chosen on the settings screen is in use from the next frame: every picture (sheets,
// texts) is made again for the new renderer from what it was made of, and the frame looks the same.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <vector>

#include "engine/render/render_system.h"
#include "engine/storage/key_value_store.h"
#include "engine/ui/text.h"
#include "game/settings/player_settings.h"
#include "game/settings/settings_screen.h"
#include "support/sampled_pixels.h"
#include "support/temp_dir.h"
#include "support/test_engine.h"

namespace {

std::vector<std::uint32_t> Frame(eng::RenderSystem& render) { return testing_support::SampledPixels(render, 3); }

eng::Text* TextOf(eng::Engine& engine, const std::string& parent, const std::string& name) {
  for (eng::GameObject* o : engine.objects()) {
    if (o->name == name && o->parent() != nullptr && o->parent()->name == parent) return o->GetComponent<eng::Text>();
  }
  return nullptr;
}

class RendererSwitch : public ::testing::Test {
 protected:
  void SetUp() override {
    engine = testing_support::MakeFullEngine(RIDGERUN_SOURCE_CONTENT, data.path());
    render = engine->system<eng::RenderSystem>();
    ASSERT_NE(render, nullptr);
    ASSERT_TRUE(engine->LoadSceneNow("Start"));
    ASSERT_TRUE(engine->LoadSceneNow("MainMenu"));
    testing_support::RunFrames(*engine, 2);
    screen = engine->FindFirst<game::SettingsScreen>();
    ASSERT_NE(screen, nullptr);
    screen->Open();
    testing_support::RunFrames(*engine, 2);
  }

  testing_support::TempDir data;
  std::unique_ptr<eng::Engine> engine;
  eng::RenderSystem* render = nullptr;
  game::SettingsScreen* screen = nullptr;
};

TEST_F(RendererSwitch, TheMenuIsDrawnAlikeByTheNewRendererWithEveryPictureMadeAgain) {
  const std::vector<std::uint32_t> before = Frame(*render);
  ASSERT_GT(std::set<std::uint32_t>(before.begin(), before.end()).size(), 20u) << "the screen shows something";
  eng::Text* title = TextOf(*engine, "Settings", "Title");
  ASSERT_NE(title, nullptr);
  const int titleMade = title->rebuilds;

  render->RequestRenderer(eng::RendererChoice::Software);
  EXPECT_EQ(render->rendererReplacements(), 0) << "only between frames";
  testing_support::RunFrames(*engine, 1);
  EXPECT_EQ(render->rendererReplacements(), 1);
  EXPECT_EQ(title->rebuilds, titleMade + 1) << "the text's picture was made again";
  EXPECT_EQ(Frame(*render), before);

  // Through the screen: automatic, GPU, software and round to automatic again, one replacement.
  for (int i = 0; i < 3; ++i) screen->NextRenderer();
  testing_support::RunFrames(*engine, 2);
  EXPECT_EQ(render->rendererReplacements(), 2);
  EXPECT_EQ(game::ReadPlayerSettings(engine->store()).renderer, game::PlayerSettings::Renderer::Auto);
  EXPECT_EQ(TextOf(*engine, "Settings", "Note")->text, "") << "nothing waits for the next start";
  EXPECT_EQ(Frame(*render), before);
}

// A paused level: its tiles, sprites and HUD come back the same from the new renderer.
TEST_F(RendererSwitch, APausedLevelIsDrawnAlikeAfterTheSwitch) {
  ASSERT_TRUE(engine->LoadSceneNow("test_level"));
  testing_support::RunFrames(*engine, 30);
  engine->time().timeScale = 0.0f;
  testing_support::RunFrames(*engine, 2);
  const std::vector<std::uint32_t> before = Frame(*render);
  render->RequestRenderer(eng::RendererChoice::Gpu);  // headless, that is a new offscreen one too
  testing_support::RunFrames(*engine, 1);
  EXPECT_EQ(render->rendererReplacements(), 1);
  EXPECT_EQ(Frame(*render), before);
}

}  // namespace
