#include <gtest/gtest.h>

#include <vector>

#include "game/player/keyboard_input.h"
#include "game/player/my_player_mobile_input.h"
#include "hero_rig.h"

namespace game::testing {
namespace {

using eng::Key;

struct Flags {
  bool shooting = false, forward = false, backward = false, jump = false;
  friend bool operator==(const Flags&, const Flags&) = default;
};

Flags Read(const BaseInput& in) {
  return {in.PressShooting(), in.PressMoveForward(), in.PressMoveBackward(), in.PressJump()};
}

TEST(KeyInput, FlagsFollowTheKeysOfTheFrame) {
  HeroRig rig;
  auto frame = [&](bool stop = false) {
    rig.Frame();
    rig.keys->CheckInput(stop);
    return Read(*rig.keys);
  };
  rig.Press(Key::Right);
  rig.Press(Key::Left);
  EXPECT_EQ(frame(), (Flags{false, true, false, false}));  // both arrows: forward only
  rig.Release(Key::Right);
  EXPECT_EQ(frame(), (Flags{false, false, true, false}));
  rig.Release(Key::Left);
  rig.Press(Key::Space);
  rig.Press(Key::LeftCtrl);
  // Space held over several frames asks for one jump; the fire key fires in every frame.
  EXPECT_EQ(frame(), (Flags{true, false, false, true}));
  EXPECT_EQ(frame(), (Flags{true, false, false, false}));
  EXPECT_EQ(frame(), (Flags{true, false, false, false}));
  rig.PressAgain(Key::Space);
  EXPECT_EQ(frame(), (Flags{true, false, false, true}));
  rig.Press(Key::Right);
  rig.PressAgain(Key::Space);
  EXPECT_EQ(frame(true), Flags{});  // a dead hero: nothing, whatever the keys
}

TEST(MobileInput, ButtonFlagsPersistAndTheJumpLivesOneFrame) {
  HeroRig rig({0.0f, 0.5f}, HeroRig::Device::Touch);
  rig.Frames(3);
  MobileInput& in = *rig.touch;
  in.SetPressMoveForward(true);
  in.SetPressShooting(true);
  in.SetPressJump(true);
  in.CheckInput(false);
  EXPECT_EQ(Read(in), (Flags{true, true, false, true}));
  rig.Frame();  // its after-update step drops the jump
  EXPECT_EQ(Read(in), (Flags{true, true, false, false}));
  rig.Frames(100);  // the jump's flight and landing
  EXPECT_EQ(Read(in), (Flags{true, true, false, false}));
  EXPECT_EQ(rig.counter->jumps, 1);
  EXPECT_TRUE(rig.movement.IsGrounded());
  EXPECT_FLOAT_EQ(rig.velocity().x, HeroRig::kSpeed);  // a finger resting on the button keeps it going
  in.SetPressJump(true);
  in.CheckInput(true);
  EXPECT_EQ(Read(in), Flags{});
}

// Sets the touch jump in a frame's events phase, as the UI's pointer handling does.
class TapJump : public eng::Subsystem {
 public:
  TapJump(eng::Ref<MobileInput> target, std::uint64_t frame) : target_(std::move(target)), frame_(frame) {}
  void JoinFrame(eng::Engine& engine) {
    engine.JoinPhase("events", [this](eng::Engine& e) { ReadEvents(e); });
  }
  void ReadEvents(eng::Engine& engine) {
    if (engine.time().frameCount == frame_ && target_) target_->SetPressJump(true);
  }

 private:
  eng::Ref<MobileInput> target_;
  std::uint64_t frame_;
};

TEST(MobileInput, ATouchJumpCountsInItsFrameOnly) {
  HeroRig rig({0.0f, 0.5f}, HeroRig::Device::Touch);
  rig.engine().AddSystem(std::make_unique<TapJump>(rig.touch, 6));
  rig.Frames(5);
  ASSERT_TRUE(rig.movement.IsGrounded());
  rig.Frame();  // frame 6: tapped; the hero's update takes the request
  EXPECT_TRUE(rig.jump.jump);
  EXPECT_FALSE(rig.touch->PressJump());
  rig.Frames(120);  // up, down, and standing again: no second jump from the old tap
  EXPECT_EQ(rig.counter->jumps, 1);
  EXPECT_TRUE(rig.movement.IsGrounded());
}

TEST(MobileInput, ADeadHeroReportsNothing) {
  HeroRig rig({0.0f, 0.5f}, HeroRig::Device::Touch);
  rig.Frames(3);
  rig.touch->SetPressMoveBackward(true);
  rig.driver->dead = true;
  rig.touch->SetPressJump(true);
  rig.Frame();
  EXPECT_EQ(Read(*rig.touch), Flags{});
  rig.Frame();
  EXPECT_FLOAT_EQ(rig.velocity().x, 0.0f);
  EXPECT_FALSE(rig.jump.jump);
}

TEST(InputAlternatives, ReadTheSameKeysAndButtons) {
  HeroRig rig;
  auto& keys = rig.hero->AddComponent<MyPlayerInput>();
  auto& fire = rig.hero->AddComponent<KeyboardInput>();
  auto& buttons = rig.hero->AddComponent<MyPlayerMobileInput>();
  rig.Press(Key::Right);
  rig.Press(Key::Left);
  rig.Press(Key::Space);
  rig.Press(Key::LeftCtrl);
  rig.Frame();
  EXPECT_EQ(keys.ReadInputX(), 1.0f);
  EXPECT_TRUE(keys.ReadInputJump());
  EXPECT_TRUE(keys.ReadInputFire());
  fire.CheckInput(false);
  EXPECT_TRUE(fire.pressShooting);
  fire.CheckInput(true);
  EXPECT_FALSE(fire.pressShooting);
  rig.Release(Key::Right);
  rig.Frame();
  EXPECT_EQ(keys.ReadInputX(), -1.0f);
  EXPECT_FALSE(keys.ReadInputJump());

  buttons.SetMoveBackward(true);
  buttons.SetJump(true);
  buttons.SetFire(true);
  EXPECT_EQ(buttons.ReadInputX(), -1.0f);
  buttons.SetMoveForward(true);
  EXPECT_EQ(buttons.ReadInputX(), 1.0f);
  buttons.ClearInput();  // the jump only
  EXPECT_FALSE(buttons.ReadInputJump());
  EXPECT_TRUE(buttons.ReadInputFire());
  EXPECT_TRUE(buttons.MoveBackward());
}

}  // namespace
}  // namespace game::testing
