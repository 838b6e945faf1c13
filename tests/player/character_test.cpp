/*
 * Drives the shipped hero through its level with injected keys and pad scripts, then checks
 * facing, layer, death, electric shock, published position and jump requests. Input is only queued
 * when a test injects it, so a step is always the same: inject, run frames, read the hero's state.
 * Scenes, component pointers and the event record come from the base fixture, which has already
 * let the hero land.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/content/project_settings.h"
#include "engine/input/input_script.h"
#include "engine/render/sprite_renderer.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/ui/button.h"
#include "game/player/electro_death.h"
#include "game/player/player_position.h"
#include "shipped_hero.h"

namespace game::testing {
namespace {

using eng::Key;

class CharacterTest : public ShippedHeroTest {
 protected:
  // Layers are looked up by name in the project settings, so the tests do not depend on their
  // index numbers.
  int Layer(const char* name) const { return engine->project().LayerIndex(name); }
  eng::GameObject* Child(const char* name) const { return hero->FindChild(name); }
};

TEST_F(CharacterTest, TheHeroFacesItsLastWay) {
  EXPECT_EQ(Facing(), 1.0f);
  Press(Key::Left);
  Frames(5);
  EXPECT_EQ(Facing(), -1.0f);
  Release(Key::Left);
  // Half a second with no key down: a facing derived from the current input alone would be lost
  // here.
  Frames(30);
  EXPECT_EQ(Facing(), -1.0f) << "no input keeps the facing";
  Press(Key::Right);
  Frames(5);
  EXPECT_EQ(Facing(), 1.0f);
  EXPECT_GT(character->_rigid->velocity().x, 0.0f);
}

TEST_F(CharacterTest, TheHeroIsOnTheAirborneLayerFromTheFrameAfterItLeavesTheGround) {
  EXPECT_EQ(hero->layer(), Layer("Player"));
  Press(Key::Space);
  bool airborne = false;
  // The exact frame of leaving the ground is not fixed, so the loop goes one frame at a time, for
  // at most 20, and checks the layer in the very frame where the grounded flag is first seen
  // false.
  for (int i = 0; i < 20 && !airborne; ++i) {
    Frames(1);
    airborne = !character->_movementSystem->IsGrounded();
    if (airborne) {
      EXPECT_EQ(hero->layer(), Layer("PlayerAirborn"));
    }
  }
  // Without this, a hero that never left the ground would skip the layer check in the loop and
  // still pass.
  ASSERT_TRUE(airborne);
  Release(Key::Space);
  // 120 frames are two seconds, enough for the flight and the landing.
  Frames(120);
  EXPECT_TRUE(character->_movementSystem->IsGrounded());
  EXPECT_EQ(hero->layer(), Layer("Player"));
}

TEST_F(CharacterTest, ADeadHeroStopsFallsStillAndNeitherJumpsNorFiresNorTurns) {
  Press(Key::Right);
  Frames(10);
  ASSERT_GT(character->_rigid->velocity().x, 0.0f);
  // The hero starts with 100 health, so this one hit brings it to exactly 0.
  health->TakeDamage(100);
  EXPECT_TRUE(character->dead);
  Frames(3);
  EXPECT_EQ(character->_rigid->velocity().x, 0.0f);
  // Right is still held from before the death, so turning, jumping and firing are all asked of the
  // dead hero at once.
  Press(Key::Left);
  Press(Key::Space);
  Press(Key::LeftCtrl);
  // Taken before the keys reach a frame; the small slack in the comparison below allows for
  // physics settling.
  const float y = hero->position().y;
  Frames(30);
  EXPECT_EQ(Facing(), 1.0f);
  EXPECT_EQ(events->Count("shot"), 0);
  EXPECT_LE(hero->position().y, y + 1e-4f) << "no jump";
  // Pushed off the edge it still falls.
  hero->SetPosition({6.9f, 3.0f, 0.0f});
  Frames(20);
  // Death stops the walk but not gravity: the body must still gain downward speed.
  EXPECT_LT(character->_rigid->velocity().y, -1.0f);
}

// Counts the shock's sound cue.
struct ShockCounter : eng::Component {
  int shocks = 0;
  void On() { ++shocks; }
};

// Two traps in a row: each call repeats the picture swap and the cue; only a mortal hero with
// health left dies, once.
class ElectricDeathTest : public CharacterTest {
 protected:
  void TwoShocks(bool immortal) {
    // Has to come before the first shock, which would otherwise kill.
    if (immortal) health->SetImmortal();
    auto& counter = engine->CreateObject("Shocks").AddComponent<ShockCounter>();
    hero->GetComponent<ElectroDeath>()->SubscribeElectroDeath(
        ElectroDeath::ElectroDeathHandler::Of<&ShockCounter::On>(&counter));
    // The call number is also the expected cue count: after the second call the cue stands at 2,
    // while a mortal hero's deaths stay at 1.
    for (int call = 1; call <= 2; ++call) {
      SCOPED_TRACE(call);
      character->DoElectricDeath();
      // The dead flag is set for the immortal hero too; it is what stops the hero, while health
      // and the death event tell whether it really died.
      EXPECT_TRUE(character->dead);
      EXPECT_FALSE(Child("Body")->activeInHierarchy());
      EXPECT_FALSE(Child("Body")->GetComponent<eng::Animator>()->enabled());
      EXPECT_TRUE(Child("ElectroDeath")->GetComponent<eng::SpriteRenderer>()->enabled());
      EXPECT_TRUE(Child("ElectroDeath")->GetComponent<eng::Animator>()->enabled());
      EXPECT_EQ(counter.shocks, call);
      EXPECT_EQ(health->Health(), immortal ? 100 : 0);
      EXPECT_EQ(events->Count("death"), immortal ? 0 : 1);
      // Lets the first shock's state live through some frames, so the second call meets a hero
      // already shocked.
      Frames(5);
    }
  }
};

TEST_F(ElectricDeathTest, TwiceKillsOnceAndShowsTheShockEachTime) { TwoShocks(false); }

TEST_F(ElectricDeathTest, AnImmortalHeroShowsTheShockAndStopsButDoesNotDie) { TwoShocks(true); }

TEST_F(CharacterTest, ThePublishedPositionIsTheHerosAsOfTheEndOfTheLastFrame) {
  Press(Key::Right);
  for (int i = 0; i < 10; ++i) {
    Frames(1);
    // Compared exactly and after each frame: while the hero runs, a position copied before the
    // frame's movement would lag behind and differ.
    EXPECT_EQ(PlayerPosition::position.x, hero->position().x);
    EXPECT_EQ(PlayerPosition::position.y, hero->position().y);
  }
}

// Jump pressed in the frame the pause pop-up's Main menu is clicked: the request outlived the
// hero that made it, and the next level's hero jumped by itself as it came in.
TEST_F(CharacterTest, AJumpAskedForAsTheLevelIsLeftIsNotTheNextHerosJump) {
  Press(Key::Escape);
  Frames(2);
  Release(Key::Escape);
  eng::GameObject* leave = engine->FindObject("LevelUI")->FindChild("PopupMenu/MainMenu");
  ASSERT_NE(leave, nullptr);
  ASSERT_TRUE(leave->activeInHierarchy());
  // No frame runs between this press and the click, so both fall into the same frame.
  Press(Key::Space);
  leave->GetComponent<eng::Button>()->Click();
  Frames(2);
  // Space must be up before the next level loads, or a held key could be mistaken for the old
  // request.
  Release(Key::Space);
  ASSERT_EQ(engine->activeScene(), "MainMenu");

  ASSERT_TRUE(engine->LoadSceneNow("test_level"));
  // The fixture's pointers belong to the level that was left, so the new hero and its body are
  // looked up afresh.
  eng::GameObject* next = engine->FindObject("Hero");
  ASSERT_NE(next, nullptr);
  auto* body = next->GetComponent<eng::Rigidbody2D>();
  float rise = 0.0f;
  for (int i = 0; i < 60; ++i) {
    Frames(1);
    // Keeps the highest upward speed seen. It starts at 0, so falling and landing leave it there
    // and any upward motion shows.
    rise = std::max(rise, body->velocity().y);
  }
  EXPECT_LE(rise, 0.0f) << "the new hero went up without a jump of its own";
}

// The pad's A chooses the pause pop-up's Continue and is the jump as well: the hero does not jump
// as the game goes on, and jumps again at the next press.
TEST_F(CharacterTest, ThePadsAOnThePausePopUpsContinueIsNoJump) {
  auto* body = hero->GetComponent<eng::Rigidbody2D>();
  // Script lines carry absolute frame numbers. With frameCount at 70, at(2) gives "72".
  const auto at = [&](int frames) { return std::to_string(engine->time().frameCount + frames); };
  input->Play(eng::ParseInputScript(at(1) + " pad connect\n" + at(2) + " pad down Start\n" + at(4) +
                                        " pad up Start\n" + at(10) + " pad down DPadDown\n" + at(12) +
                                        " pad up DPadDown\n" + at(20) + " pad down A\n" + at(26) + " pad up A\n",
                                    "pad.txt"));
  // Stops one frame short of the A press at 20, so the pause is checked before A can end it.
  Frames(19);
  ASSERT_EQ(engine->time().timeScale, 0.0f) << "paused by Start";
  float rise = 0.0f;
  // These frames cover the press at 20, the release at 26 and the time after, so a jump kept back
  // during the pause would show as well.
  for (int i = 0; i < 60; ++i) {
    Frames(1);
    rise = std::max(rise, body->velocity().y);
  }
  ASSERT_EQ(engine->time().timeScale, 1.0f) << "A went on with the game";
  EXPECT_LE(rise, 0.0f) << "the hero jumped on the pop-up's press";

  // Here at() counts from the present frame, so A goes down in the very next one, with the game
  // running again.
  input->Play(eng::ParseInputScript(at(1) + " pad down A\n" + at(6) + " pad up A\n", "pad.txt"));
  for (int i = 0; i < 20; ++i) {
    Frames(1);
    rise = std::max(rise, body->velocity().y);
  }
  EXPECT_GT(rise, 1.0f) << "a press of its own jumps";
}

}  // namespace
}  // namespace game::testing
