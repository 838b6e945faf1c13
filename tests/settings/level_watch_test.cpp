// --watch over a copy of the shipped content: saving test_level's map reloads the level with the
// hero where it stood; a broken save leaves the level running and shows the error on screen.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "game/player/character.h"
#include "game/settings/level_watch.h"
#include "game/settings/speedrun_timer.h"
#include "engine/storage/key_value_store.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"
#include "support/test_engine.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

class LevelWatchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::copy(RIDGERUN_SOURCE_CONTENT, content.path(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    map = content.File("levels/test_level.tmj");
    std::ifstream in(map);
    original = json::parse(in);
    engine = testing_support::MakeFullEngine(content.path());
    watch = &game::InstallLevelWatch(*engine);
    log = std::make_unique<testing_support::LogCapture>(engine->log());
    ASSERT_TRUE(engine->LoadSceneNow("Start"));
    ASSERT_TRUE(engine->LoadSceneNow("test_level"));
  }
  // Saves the map as an editor would; the stamp moves on a second so no clock can miss it.
  void Save(const std::string& text) {
    const auto before = fs::last_write_time(map);
    std::ofstream(map, std::ios::binary | std::ios::trunc) << text;
    fs::last_write_time(map, before + std::chrono::seconds(1));
  }
  void HoldKey(eng::Key key, bool down) {
    eng::InputEvent e;
    e.device = eng::InputDevice::Key;
    e.action = down ? eng::InputAction::Down : eng::InputAction::Up;
    e.key = key;
    engine->system<eng::Input>()->Inject(e);
  }
  eng::Vec3 HeroAt() { return engine->FindFirst<game::Character>()->gameObject().position(); }
  void Frames(int n) { testing_support::RunFrames(*engine, n); }

  testing_support::TempDir content;
  std::string map;
  json original;
  std::unique_ptr<eng::Engine> engine;
  game::LevelWatch* watch = nullptr;
  std::unique_ptr<testing_support::LogCapture> log;
};

TEST_F(LevelWatchTest, SavedMapReloadsAtTheHeroAndABrokenOneKeepsTheLevel) {
  const eng::Vec3 spawn = HeroAt();
  HoldKey(eng::Key::Right, true);
  Frames(60);
  HoldKey(eng::Key::Right, false);
  Frames(40);
  const eng::Vec3 stood = HeroAt();
  ASSERT_GT(stood.x, spawn.x + 1.0f) << "the hero ran";
  Frames(30);
  EXPECT_EQ(watch->reloads(), 0) << "nothing was saved";

  // A third star.
  json changed = original;
  for (json& layer : changed["layers"]) {
    if (layer["name"] != "Spawn") continue;
    for (const json& o : json(layer["objects"])) {
      if (o["name"] != "Star1") continue;
      json star = o;
      star["name"] = "Star3";
      star["id"] = changed["nextobjectid"];
      star["x"] = o["x"].get<double>() + 96;
      layer["objects"].push_back(star);
    }
  }
  changed["nextobjectid"] = changed["nextobjectid"].get<int>() + 1;
  engine->time().timeScale = 0.0f;  // the designer paused to look
  Save(changed.dump(1));
  Frames(20);
  ASSERT_EQ(watch->reloads(), 1) << watch->shownError();
  EXPECT_EQ(engine->time().timeScale, 1.0f);
  ASSERT_NE(engine->FindObject("Star3"), nullptr);
  EXPECT_NEAR(HeroAt().x, stood.x, 0.05f);
  EXPECT_NEAR(HeroAt().y, stood.y, 0.3f) << "it may settle onto the ground";
  EXPECT_EQ(watch->shownError(), "");

  // Half a save: the level goes on as it was, the error is on screen.
  Save(changed.dump(1).substr(0, 300));
  Frames(20);
  EXPECT_EQ(watch->reloads(), 1);
  EXPECT_NE(watch->shownError().find("test_level.tmj"), std::string::npos) << watch->shownError();
  EXPECT_TRUE(log->Contains("the level keeps running as it was"));
  eng::GameObject* errorCanvas = engine->FindObject("ContentErrorCanvas");
  ASSERT_NE(errorCanvas, nullptr);
  EXPECT_TRUE(errorCanvas->GetComponent<eng::Canvas>()->isActiveAndEnabled());
  EXPECT_NE(engine->FindObject("Star3"), nullptr);
  EXPECT_NE(engine->FindFirst<game::Character>(), nullptr);

  // A map whose content is refused (a star where no template is) is shown the same way.
  json refused = changed;
  refused["layers"][2]["objects"][0]["type"] = "NoSuchTemplate";
  Save(refused.dump(1));
  Frames(20);
  EXPECT_EQ(watch->reloads(), 1);
  EXPECT_NE(watch->shownError().find("NoSuchTemplate"), std::string::npos) << watch->shownError();

  // The next good save clears it.
  Save(original.dump(1));
  Frames(20);
  EXPECT_EQ(watch->reloads(), 2);
  EXPECT_EQ(engine->FindObject("Star3"), nullptr);
  EXPECT_FALSE(errorCanvas->GetComponent<eng::Canvas>()->isActiveAndEnabled());
}

// A run goes on after a reload, its time too: a win soon after it keeps the whole run's time as
// the level's best, not the few seconds since the save.
TEST_F(LevelWatchTest, TheRunsTimeGoesOnOverAReload) {
  Frames(180);
  Save(original.dump(1));
  Frames(20);
  ASSERT_EQ(watch->reloads(), 1) << watch->shownError();
  eng::GameObject* finish = engine->FindObject("FinishZone");
  ASSERT_NE(finish, nullptr);
  engine->FindFirst<game::Character>()->gameObject().SetPosition(finish->position());
  Frames(90);
  const std::string key = game::SpeedrunTimer::BestTimeKey("test_level");
  ASSERT_TRUE(engine->store().Has(key)) << "the level was won";
  EXPECT_GE(engine->store().Get(key), 3200);
}

}  // namespace
