#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/app/app_options.h"
#include "engine/app/engine_modules.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/ads/advert_controller.h"
#include "game/core/game_manager.h"
#include "game/player/mobile_input.h"
#include "game/ui/my_button.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"
#include "support/test_engine.h"

namespace ui_test {

// Counts the menu buttons' click events.
class ClickCounter : public eng::Component {
 public:
  int clicks = 0;
  void OnClick() { ++clicks; }
  void Awake() override { game::MyButton::Subscribe(Handler()); }
  void OnDestroy() override { game::MyButton::Unsubscribe(Handler()); }

 private:
  game::MyButton::ClickHandler Handler() { return game::MyButton::ClickHandler::Of<&ClickCounter::OnClick>(this); }
};

// The shipped game over a store of the test's own, driven by injected pointer and key events.
class UiTest : public ::testing::Test {
 protected:
  void TearDown() override {
    engine.reset();
    game::advertController::UseDesktopService();
  }

  void Start(const std::string& language = "en", bool touch = false) {
    engine = testing_support::MakeEngine(RIDGERUN_SOURCE_CONTENT, data.path(), 1, language);
    eng::AppOptions options;
    options.headless = true;
    options.touch = touch;
    eng::InstallEngineModules(*engine, options);
    log = std::make_unique<testing_support::LogCapture>(engine->log());
    ASSERT_TRUE(engine->LoadSceneNow("Start"));
    eng::GameObject& probe = engine->CreateObject("ClickProbe");
    engine->DontDestroyOnLoad(probe);
    counter = &probe.AddComponent<ClickCounter>();
  }
  // The main menu with the given progress, after its first frame.
  void OpenMainMenu(int currentLevel = 0, int maxLevel = 0) {
    gm().current_level = currentLevel;
    gm().max_level = maxLevel;
    ASSERT_TRUE(engine->LoadSceneNow("MainMenu"));
    Frames(1);
  }
  // The shared part of every level (its UI), after its first frame.
  void EnterLevel() {
    ASSERT_TRUE(engine->LoadSceneNow("level_base"));
    Frames(1);
  }
  // The shipped level with its hero, after its first frame; `input` is the scene's touch input
  // (the hero's, on touch platforms).
  void EnterShippedLevel() {
    ASSERT_TRUE(engine->LoadSceneNow("test_level"));
    Frames(1);
    input = engine->FindFirst<game::MobileInput>();
  }

  game::GameManager& gm() { return *game::GameManager::Instance; }
  eng::Input& in() { return *engine->system<eng::Input>(); }
  void Frames(int n) { testing_support::RunFrames(*engine, n); }

  eng::GameObject* Find(const std::string& path) const {
    auto slash = path.find('/');
    for (eng::GameObject* o : engine->objects()) {
      if (o->parent() != nullptr || o->name != path.substr(0, slash) || o->markedForDestruction()) continue;
      return slash == std::string::npos ? o : o->FindChild(path.substr(slash + 1));
    }
    return nullptr;
  }
  eng::Vec2 CentreOf(const std::string& path) const {
    eng::GameObject* o = Find(path);
    EXPECT_NE(o, nullptr) << path;
    return o ? eng::RectOf(*o).Center() : eng::Vec2{};
  }
  eng::Canvas& CanvasAt(const std::string& path) const { return *Find(path)->GetComponent<eng::Canvas>(); }
  bool Shown(const std::string& path) const { return CanvasAt(path).isActiveAndEnabled(); }

  void Pointer(eng::InputAction action, int pointer, eng::Vec2 at) {
    eng::InputEvent e;
    e.device = eng::InputDevice::Pointer;
    e.action = action;
    e.pointer = pointer;
    e.position = at;
    in().Inject(e);
  }
  // A finger taps the element at `path`; the events are handled in the next frame.
  void Tap(const std::string& path, int finger = 1) {
    eng::Vec2 at = CentreOf(path);
    Pointer(eng::InputAction::Down, finger, at);
    Pointer(eng::InputAction::Up, finger, at);
    Frames(1);
  }
  void Key(eng::Key key) {
    eng::InputEvent down;
    down.device = eng::InputDevice::Key;
    down.action = eng::InputAction::Down;
    down.key = key;
    in().Inject(down);
    Frames(1);
    eng::InputEvent up = down;
    up.action = eng::InputAction::Up;
    in().Inject(up);
    Frames(1);
  }

  testing_support::TempDir data;
  std::unique_ptr<eng::Engine> engine;
  std::unique_ptr<testing_support::LogCapture> log;
  ClickCounter* counter = nullptr;
  eng::Ref<game::MobileInput> input;
};

}  // namespace ui_test
