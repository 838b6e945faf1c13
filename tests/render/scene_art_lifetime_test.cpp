#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "engine/app/app_options.h"
#include "engine/app/engine_modules.h"
#include "engine/render/render_system.h"
#include "support/test_engine.h"

namespace {

struct SheetState {
  bool texture;
  int decodes;
};

std::map<std::string, SheetState> SheetStates(eng::RenderSystem& render) {
  std::map<std::string, SheetState> out;
  for (const eng::TextureAtlas* a : render.atlases().loaded()) out[a->path()] = {a->hasTexture(), a->decodes()};
  return out;
}

std::set<std::string> SheetsWithTexture(const std::map<std::string, SheetState>& sheets) {
  std::set<std::string> out;
  for (const auto& [path, s] : sheets)
    if (s.texture) out.insert(path);
  return out;
}

void LoadAndDraw(eng::Engine& engine, const std::string& scene) {
  std::string error;
  ASSERT_TRUE(engine.LoadSceneNow(scene, &error)) << error;
  testing_support::RunFrames(engine, 5);
}

// The shipped menu, two levels and the menu again, drawn: a level's art goes with the level, the
// menu's comes back, and a sheet two scenes in a row show is neither dropped nor read again.
TEST(SceneArtLifetime, ALevelsArtGoesWithItAndTheMenusStays) {
  auto engine = testing_support::MakeFullEngine(RIDGERUN_SOURCE_CONTENT);
  auto& render = *engine->system<eng::RenderSystem>();
  ASSERT_NO_FATAL_FAILURE(LoadAndDraw(*engine, "Start"));
  ASSERT_NO_FATAL_FAILURE(LoadAndDraw(*engine, "MainMenu"));
  const auto menu = SheetStates(render);
  const std::set<std::string> menuArt = SheetsWithTexture(menu);
  ASSERT_FALSE(menuArt.empty());

  ASSERT_NO_FATAL_FAILURE(LoadAndDraw(*engine, "level_01"));
  const auto level = SheetStates(render);
  const std::set<std::string> levelArt = SheetsWithTexture(level);
  ASSERT_TRUE(levelArt.count("art/hero.json")) << "the level draws its hero";
  ASSERT_TRUE(levelArt.count("art/bg_sky.json"));
  for (const std::string& path : menuArt) {
    if (levelArt.count(path) == 0) {
      EXPECT_FALSE(level.at(path).texture) << path << " outlived the menu";
    }
  }

  // The snow level names the hero only through the template the first level read: served from
  // the cache, it still keeps the hero's sheet; the grassland's hills and tiles go.
  ASSERT_NO_FATAL_FAILURE(LoadAndDraw(*engine, "level_02"));
  const auto snow = SheetStates(render);
  EXPECT_TRUE(snow.at("art/hero.json").texture);
  EXPECT_EQ(snow.at("art/hero.json").decodes, level.at("art/hero.json").decodes) << "the hero was read again";
  EXPECT_TRUE(snow.at("art/bg_snow_far_hills.json").texture);
  EXPECT_FALSE(snow.at("art/bg_far_hills.json").texture);
  EXPECT_FALSE(snow.at("art/tiles.png").texture);

  ASSERT_NO_FATAL_FAILURE(LoadAndDraw(*engine, "MainMenu"));
  const auto back = SheetStates(render);
  EXPECT_EQ(SheetsWithTexture(back), menuArt) << "the menu shows what it showed before, and only that";
  int shared = 0;
  for (const std::string& path : SheetsWithTexture(snow)) {
    if (menuArt.count(path) == 0) {
      EXPECT_FALSE(back.at(path).texture) << path << " outlived the level";
    } else {
      ++shared;
      EXPECT_EQ(back.at(path).decodes, menu.at(path).decodes) << path << " was read again though both scenes show it";
    }
  }
  EXPECT_GT(shared, 0) << "the menu and the level share no sheet: the test shows less than it should";
}

// The menu reads only the logo of the language in use.
TEST(SceneArtLifetime, OnlyTheCurrentLanguagesLogoIsRead) {
  for (const char* language : {"en", "ru"}) {
    auto engine = testing_support::MakeFullEngine(RIDGERUN_SOURCE_CONTENT, "", 1, language);
    ASSERT_NO_FATAL_FAILURE(LoadAndDraw(*engine, "Start"));  // which goes on to the menu by itself
    ASSERT_EQ(engine->activeScene(), "MainMenu");
    const auto sheets = SheetStates(*engine->system<eng::RenderSystem>());
    const std::string mine = std::string("art/logo_") + language + ".json";
    const std::string other = std::string("art/logo_") + (language == std::string("en") ? "ru" : "en") + ".json";
    ASSERT_TRUE(sheets.count(mine)) << language;
    EXPECT_EQ(sheets.at(mine).decodes, 1) << language;
    EXPECT_TRUE(sheets.count(other) == 0 || sheets.at(other).decodes == 0) << language << ": " << other << " was read";
  }
}

// A scene's pictures are textures once it is loaded, before its first frame, but a picture the
// scene names and never shows is not read: the snow level's camera comes from a template whose
// sky the level replaces.
TEST(SceneArtLifetime, AScenesPicturesAreMadeAtLoadButNotOnesItReplaces) {
  auto engine = testing_support::MakeFullEngine(RIDGERUN_SOURCE_CONTENT);
  auto& render = *engine->system<eng::RenderSystem>();
  std::string error;
  // Not drawn: Start goes on to the menu, which shows the grassland sky.
  ASSERT_TRUE(engine->LoadSceneNow("Start", &error)) << error;
  ASSERT_TRUE(engine->LoadSceneNow("level_02", &error)) << error;
  auto sheets = SheetStates(render);
  for (const char* shown : {"art/bg_snow_sky.json", "art/bg_snow_far_hills.json", "art/hero.json"})
    EXPECT_TRUE(sheets.count(shown) && sheets.at(shown).texture) << shown << " waits for its first frame";
  ASSERT_TRUE(sheets.count("art/bg_sky.json")) << "the template no longer names the grassland sky";
  EXPECT_EQ(sheets.at("art/bg_sky.json").decodes, 0);

  testing_support::RunFrames(*engine, 5);
  EXPECT_EQ(SheetStates(render).at("art/bg_sky.json").decodes, 0);
}

// The logo is set at run time from the game manager's table, which the menu's file does not
// name: the menu shown again keeps it, and after a level it is made again at load.
TEST(SceneArtLifetime, TheMenuKeepsTheLogoItSetAtRunTime) {
  auto engine = testing_support::MakeFullEngine(RIDGERUN_SOURCE_CONTENT, "", 1, "en");
  auto& render = *engine->system<eng::RenderSystem>();
  ASSERT_NO_FATAL_FAILURE(LoadAndDraw(*engine, "Start"));
  ASSERT_EQ(engine->activeScene(), "MainMenu");
  ASSERT_EQ(SheetStates(render).at("art/logo_en.json").decodes, 1);

  ASSERT_NO_FATAL_FAILURE(LoadAndDraw(*engine, "MainMenu"));
  auto again = SheetStates(render).at("art/logo_en.json");
  EXPECT_TRUE(again.texture);
  EXPECT_EQ(again.decodes, 1) << "the logo was read again for the same menu";

  ASSERT_NO_FATAL_FAILURE(LoadAndDraw(*engine, "level_01"));
  EXPECT_FALSE(SheetStates(render).at("art/logo_en.json").texture) << "the logo outlived the menu";
  std::string error;
  ASSERT_TRUE(engine->LoadSceneNow("MainMenu", &error)) << error;
  auto back = SheetStates(render).at("art/logo_en.json");
  EXPECT_TRUE(back.texture) << "the menu's logo waits for its first frame";
  EXPECT_EQ(back.decodes, 2);
}

// Without pixels nothing is decoded at all: sizes and frames come from the files' headers.
TEST(SceneArtLifetime, ARunWithoutPixelsDecodesNoImage) {
  auto engine = testing_support::MakeEngine(RIDGERUN_SOURCE_CONTENT);
  eng::AppOptions options;
  options.headless = true;
  eng::InstallEngineModules(*engine, options);
  ASSERT_NO_FATAL_FAILURE(LoadAndDraw(*engine, "Start"));
  ASSERT_NO_FATAL_FAILURE(LoadAndDraw(*engine, "level_01"));
  const auto sheets = SheetStates(*engine->system<eng::RenderSystem>());
  EXPECT_TRUE(sheets.count("art/hero.json"));
  for (const auto& [path, s] : sheets) EXPECT_EQ(s.decodes, 0) << path;
}

}  // namespace
