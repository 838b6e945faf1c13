// The player's layout of the on-screen controls over the shipped level: size, opacity, hiding,
// hit areas larger than the pictures, and the platform's safe area.
#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/app/application.h"
#include "engine/input/input_script.h"
#include "engine/storage/key_value_store.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_system.h"
#include "game/register_types.h"
#include "game/ui/touch_layout.h"
#include "support/run_game.h"
#include "ui_fixture.h"

namespace ui_test {
namespace {

const char* const kControls[] = {"Back", "Forward", "Attack", "Jump", "Pause"};
std::string ControlPath(const std::string& name) { return "LevelUI/UICanvas/Controls/" + name; }

using TouchLayoutTest = UiTest;

TEST_F(TouchLayoutTest, HitAreasAreLargerThanThePicturesAndStillMeetBetweenNeighbours) {
  Start("en", true);
  EnterShippedLevel();
  for (const char* name : kControls) {
    SCOPED_TRACE(name);
    const eng::Rect hit = eng::RectOf(*Find(ControlPath(name)));
    const eng::Rect picture = eng::RectOf(*Find(ControlPath(name) + "/Icon"));
    EXPECT_LT(hit.x, picture.x);
    EXPECT_LT(hit.y, picture.y);
    EXPECT_GT(hit.x + hit.w, picture.x + picture.w);
    EXPECT_GT(hit.y + hit.h, picture.y + picture.h);
  }
  // A finger beside the forward arrow's picture, inside its hit area, runs forward; sliding on to
  // the back arrow through the gap between the pictures turns the hero without a dead spot.
  const eng::Rect forward = eng::RectOf(*Find(ControlPath("Forward") + "/Icon"));
  const eng::Rect back = eng::RectOf(*Find(ControlPath("Back") + "/Icon"));
  Pointer(eng::InputAction::Down, 1, {forward.x + forward.w + 10.0f, forward.y - 10.0f});
  Frames(1);
  EXPECT_TRUE(input->PressMoveForward());
  const float gap = (back.x + back.w + forward.x) * 0.5f;
  Pointer(eng::InputAction::Move, 1, {gap + 1.0f, back.y + 10.0f});
  Frames(1);
  EXPECT_TRUE(input->PressMoveForward());
  Pointer(eng::InputAction::Move, 1, {gap - 1.0f, back.y + 10.0f});
  Frames(1);
  EXPECT_FALSE(input->PressMoveForward());
  EXPECT_TRUE(input->PressMoveBackward());
}

TEST_F(TouchLayoutTest, SizeGrowsEachControlFromItsCornerAndOpacityTintsThePictures) {
  Start("en", true);
  EnterShippedLevel();
  const eng::Rect back = eng::RectOf(*Find(ControlPath("Back")));
  const eng::Rect jump = eng::RectOf(*Find(ControlPath("Jump")));
  const eng::Rect pause = eng::RectOf(*Find(ControlPath("Pause")));
  game::TouchLayout layout;
  layout.size = 150;
  layout.opacity = 40;
  game::TouchLayoutStore::Save(engine->store(), layout);  // applies at once, in play
  const eng::Rect back2 = eng::RectOf(*Find(ControlPath("Back")));
  const eng::Rect jump2 = eng::RectOf(*Find(ControlPath("Jump")));
  const eng::Rect pause2 = eng::RectOf(*Find(ControlPath("Pause")));
  EXPECT_FLOAT_EQ(back2.w, back.w * 1.5f);
  EXPECT_FLOAT_EQ(back2.x, back.x * 1.5f) << "from the left edge";
  EXPECT_FLOAT_EQ(720.0f - (back2.y + back2.h), (720.0f - (back.y + back.h)) * 1.5f) << "from the bottom";
  EXPECT_FLOAT_EQ(1280.0f - (jump2.x + jump2.w), (1280.0f - (jump.x + jump.w)) * 1.5f) << "from the right edge";
  EXPECT_FLOAT_EQ(pause2.Center().x, pause.Center().x) << "the pause button stays centred";
  EXPECT_FLOAT_EQ(pause2.y, pause.y * 1.5f) << "from the top";
  const eng::Rect icon = eng::RectOf(*Find(ControlPath("Back") + "/Icon"));
  EXPECT_GT(icon.w, 150.0f * 1.4f) << "the picture grows with its hit area";
  for (const char* name : kControls) {
    EXPECT_FLOAT_EQ(Find(ControlPath(name) + "/Icon")->GetComponent<eng::Image>()->color.a, 0.4f) << name;
  }
}

TEST_F(TouchLayoutTest, ControlsHideWhenThePlayerHidesThemAndWhileAPadIsInUse) {
  Start("en", true);
  EnterShippedLevel();
  EXPECT_TRUE(Find(ControlPath("Back"))->activeInHierarchy());
  // A finger holds forward when a pad takes over: the hero does not run on by himself.
  Pointer(eng::InputAction::Down, 1, CentreOf(ControlPath("Forward")));
  Frames(1);
  ASSERT_TRUE(input->PressMoveForward());
  in().Play(eng::ParseInputScript("1000 pad connect\n1001 pad down A\n1002 pad up A\n1010 pointer 2 down 640 300\n",
                                  "pad.txt"));
  while (engine->time().frameCount < 1000) Frames(1);
  EXPECT_TRUE(Find(ControlPath("Back"))->activeInHierarchy()) << "a pad plugged in but unused";
  Frames(1);
  EXPECT_FALSE(Find(ControlPath("Back"))->activeInHierarchy()) << "the pad pressed last";
  EXPECT_FALSE(input->PressMoveForward());
  while (engine->time().frameCount < 1010) Frames(1);
  EXPECT_TRUE(Find(ControlPath("Back"))->activeInHierarchy()) << "a touch brings them back";

  game::TouchLayout layout;
  layout.hidden = true;
  game::TouchLayoutStore::Save(engine->store(), layout);
  EXPECT_FALSE(Find(ControlPath("Back"))->activeInHierarchy());
  // Next time the level starts they stay hidden; the rest of the level's UI does not.
  EnterShippedLevel();
  EXPECT_FALSE(Find(ControlPath("Back"))->activeInHierarchy());
  EXPECT_TRUE(Find("LevelUI/UICanvas/HUD")->activeInHierarchy());
}

TEST_F(TouchLayoutTest, OutOfRangeValuesInTheStoreFallBackToTheDefaults) {
  testing_support::TempDir dir;
  dir.Write("store.json", R"({"touch_size": 400, "touch_opacity": 50, "touch_hidden": 7})");
  eng::Logger logger;
  testing_support::LogCapture lines(logger);
  eng::KeyValueStore store(dir.File("store.json"), logger);
  game::TouchLayout expected;
  expected.opacity = 50;
  EXPECT_EQ(game::TouchLayoutStore::Load(store, logger), expected);
  EXPECT_TRUE(lines.Contains(dir.File("store.json") + ": touch_size = 400"));
  EXPECT_TRUE(lines.Contains(dir.File("store.json") + ": touch_hidden = 7"));
}

// The controls read the layout at every level start and the layout screen at every change: a
// damaged value is warned about once a run, and again only if it becomes another bad value.
TEST_F(TouchLayoutTest, AnOutOfRangeValueIsWarnedAboutOnceARun) {
  data.Write("store.json", R"({"touch_size": 400})");
  Start("en", true);
  EnterShippedLevel();
  OpenMainMenu();
  EnterShippedLevel();
  EnterShippedLevel();
  auto warnings = [this](const std::string& text) {
    return std::count_if(log->lines.begin(), log->lines.end(),
                         [&](const std::string& l) { return l.find(text) != std::string::npos; });
  };
  EXPECT_EQ(warnings("touch_size = 400"), 1);
  engine->store().Set("touch_size", 20);
  EnterShippedLevel();
  EnterShippedLevel();
  EXPECT_EQ(warnings("touch_size = 20"), 1);
  EXPECT_EQ(warnings("touch_size"), 2);
}

// Each control keeps clear of the safe area by the inset of the edge it sits by: the notch's on
// the left, the home bar's at the bottom, the rounded corners' on the right.
TEST_F(TouchLayoutTest, TheSafeAreaMovesTheControls) {
  Start("en", true);
  engine->system<eng::UiSystem>()->SetSafeArea({60.0f, 20.0f, 40.0f, 30.0f});
  EnterShippedLevel();
  const eng::Rect back = eng::RectOf(*Find(ControlPath("Back")));
  const eng::Rect jump = eng::RectOf(*Find(ControlPath("Jump")));
  const eng::Rect pause = eng::RectOf(*Find(ControlPath("Pause")));
  EXPECT_FLOAT_EQ(back.x, 10.0f + 60.0f);
  EXPECT_FLOAT_EQ(back.y + back.h, 700.0f - 30.0f);
  EXPECT_FLOAT_EQ(jump.x + jump.w, 1270.0f - 40.0f);
  EXPECT_FLOAT_EQ(pause.y, 0.0f + 20.0f);
  EXPECT_NEAR(pause.Center().x, 640.0f + (60.0f - 40.0f) * 0.5f, 1.0f) << "centred in the safe area";
  // The finger follows: a touch where the picture now is runs the hero.
  Pointer(eng::InputAction::Down, 1, CentreOf(ControlPath("Back") + "/Icon"));
  Frames(1);
  EXPECT_TRUE(input->PressMoveBackward());
}

// The shipped game run as a phone (--phone simulates its safe area) places the controls inside
// it, where the plain touch run places them as content does.
TEST(TouchLayoutRun, APhoneRunPlacesTheControlsInsideItsSafeArea) {
  testing_support::TempDir dir;
  auto offsets = [&](const std::string& mode) {
    EXPECT_EQ(testing_support::RunGame({"--headless", "--scene", "test_level", "--frames", "5", mode, "--data-dir",
                                        dir.File(mode), "--dump-state", dir.File(mode + ".json")}),
              0);
    const auto state = nlohmann::json::parse(dir.Read(mode + ".json"));
    const auto* back = testing_support::DumpedObject(state, ControlPath("Back"));
    EXPECT_NE(back, nullptr);
    return back != nullptr ? (*testing_support::DumpedComponent(*back, "RectTransform"))["fields"] : nlohmann::json();
  };
  const auto touch = offsets("--touch");
  const auto phone = offsets("--phone");
  EXPECT_EQ(touch["offsetMin"], nlohmann::json::array({10.0, 500.0}));
  EXPECT_EQ(phone["offsetMin"][0].get<float>(), 10.0f + eng::kSimulatedPhoneSafeArea.left);
  EXPECT_EQ(phone["offsetMax"][1].get<float>(), 700.0f - eng::kSimulatedPhoneSafeArea.bottom);
}

// A phone build's insets reach the controls through the application's hook, in view pixels: on a
// 20:9 frame the bars already keep 160 window pixels clear at each side. Turning the phone round
// moves the notch, and the controls follow in the next frame.
TEST(TouchLayoutRun, ThePlatformsInsetsMoveTheControlsAndAreFollowed) {
  testing_support::TempDir dir;
  eng::EngineConfig config;
  config.contentRoot = RIDGERUN_SOURCE_CONTENT;
  config.dataDir = dir.path();
  config.language = "en";
  config.headless = true;
  auto engine = eng::CreateEngine(config);
  eng::AppOptions options;
  options.headless = true;
  options.phone = true;
  options.pixels = true;
  options.scene = "test_level";
  eng::platform::WindowInsets insets{0.15f, 0.05f, 0.0f, 0.0f};  // the notch on the left
  eng::GameHooks hooks{game::RegisterGameTypes, "Start"};
  hooks.windowInsets = [&insets] { return insets; };
  std::string error;
  ASSERT_TRUE(eng::StartApplication(*engine, options, hooks, error)) << error;
  testing_support::RunFrames(*engine, 2);
  auto* ui = engine->system<eng::UiSystem>();
  auto near = [](const eng::SafeArea& a, const eng::SafeArea& b) {
    return std::abs(a.left - b.left) < 0.01f && std::abs(a.top - b.top) < 0.01f && std::abs(a.right - b.right) < 0.01f &&
           std::abs(a.bottom - b.bottom) < 0.01f;
  };
  // 0.15 of the 1600 wide view is 240 view pixels; 0.05 of 720 is 36.
  EXPECT_TRUE(near(ui->safeArea(), {240.0f, 36.0f, 0.0f, 0.0f})) << ui->safeArea().left << " " << ui->safeArea().top;
  auto back = [&] {
    for (eng::GameObject* o : engine->objects())
      if (o->name == "Back" && o->parent() != nullptr && o->parent()->name == "Controls") return eng::RectOf(*o);
    return eng::Rect{};
  };
  EXPECT_NEAR(back().x, 10.0f + 240.0f, 0.01f);
  insets = {0.0f, 0.05f, 0.15f, 0.0f};
  testing_support::RunFrames(*engine, 1);
  EXPECT_TRUE(near(ui->safeArea(), {0.0f, 36.0f, 240.0f, 0.0f})) << ui->safeArea().right;
  EXPECT_NEAR(back().x, 10.0f, 0.01f);
}

}  // namespace
}  // namespace ui_test
