/*
 * Puts numbered fingers on the on-screen controls of the shipped level and checks what MobileInput
 * then reports for the hero. Moves and fire are states that can be asked at any time while held,
 * but a jump is a request that has to be caught in its frame, so JumpProbe asks for it on every
 * update and counts.
 */
#include "game/player/key_input.h"
#include "ui_fixture.h"

namespace ui_test {
namespace {

// Counts the frames in which the hero would see a jump request.
class JumpProbe : public eng::Component {
 public:
  eng::Ref<game::MobileInput> input;
  int requests = 0;
  void Update() override {
    if (input && input->PressJump()) ++requests;
  }
};

using TouchControlsTest = UiTest;

TEST_F(TouchControlsTest, AFingerSlidingFromBackToForwardTurnsTheHero) {
  Start("en", true);
  EnterShippedLevel();
  ASSERT_TRUE(input);
  EXPECT_EQ(&input->gameObject(), Find("Hero"));
  Pointer(eng::InputAction::Down, 1, CentreOf("LevelUI/UICanvas/Controls/Back"));
  Frames(3);
  EXPECT_TRUE(input->PressMoveBackward());
  EXPECT_FALSE(input->PressMoveForward());

  // The same finger moves on without an Up, so Back has to let go because the finger left it.
  Pointer(eng::InputAction::Move, 1, CentreOf("LevelUI/UICanvas/Controls/Forward"));
  Frames(1);
  EXPECT_FALSE(input->PressMoveBackward());
  EXPECT_TRUE(input->PressMoveForward());
  Frames(5);
  EXPECT_TRUE(input->PressMoveForward());  // held: keeps running

  Pointer(eng::InputAction::Up, 1, CentreOf("LevelUI/UICanvas/Controls/Forward"));
  Frames(1);
  EXPECT_FALSE(input->PressMoveForward());
}

TEST_F(TouchControlsTest, JumpHeldIsOneRequestAndFingersWorkTogether) {
  Start("en", true);
  EnterShippedLevel();
  auto& probe = engine->CreateObject("Probe").AddComponent<JumpProbe>();
  probe.input = input;
  Frames(1);
  Pointer(eng::InputAction::Down, 1, CentreOf("LevelUI/UICanvas/Controls/Forward"));
  Pointer(eng::InputAction::Down, 2, CentreOf("LevelUI/UICanvas/Controls/Attack"));
  Pointer(eng::InputAction::Down, 3, CentreOf("LevelUI/UICanvas/Controls/Jump"));
  // Held for ten frames, a jump reported as a state would count up to ten times.
  Frames(10);
  EXPECT_EQ(probe.requests, 1);
  EXPECT_TRUE(input->PressMoveForward());
  EXPECT_TRUE(input->PressShooting());

  // A fresh press asks again; lifting the fire finger stops the fire only.
  Pointer(eng::InputAction::Up, 3, CentreOf("LevelUI/UICanvas/Controls/Jump"));
  // No Frames call separates the lift from the new press, yet the press must still count as a
  // second request.
  Pointer(eng::InputAction::Down, 3, CentreOf("LevelUI/UICanvas/Controls/Jump"));
  Pointer(eng::InputAction::Up, 2, CentreOf("LevelUI/UICanvas/Controls/Attack"));
  Frames(5);
  EXPECT_EQ(probe.requests, 2);
  EXPECT_FALSE(input->PressShooting());
  EXPECT_TRUE(input->PressMoveForward());
}

TEST_F(TouchControlsTest, ControlsAreHiddenWithoutATouchScreen) {
  Start("en", false);
  EnterShippedLevel();
  EXPECT_FALSE(Find("LevelUI/UICanvas/Controls")->activeSelf());
  EXPECT_FALSE(input);  // the hero reads the keyboard
  EXPECT_NE(Find("Hero")->GetComponent<game::KeyInput>(), nullptr);
}

}  // namespace
}  // namespace ui_test
