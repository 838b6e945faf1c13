/*
 * Follows a laser trap's hum as the trap is switched and as it enters and leaves the camera's
 * view. Place creates a trap, Move carries it in or out of sight, and SetCurrentState switches it;
 * Hums then reports whether its voice is audible. Visibility settles only as frames run, so the
 * tests run two frames after moving a trap before they look at the result.
 */
#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/content/asset_store.h"
#include "game/audio/resources.h"
#include "game/audio/trap_audio_system.h"
#include "game/level/render_visibility_handler.h"
#include "game/level/trap.h"
#include "game_audio/level_sound_fixture.h"

namespace {

using namespace game;
using State = Trap::TrapState;

// Shipped laser traps placed in the shipped trap level, their state set by hand (their own machine
// is stopped), seen or not by the level's real camera as they are moved about.
class TrapSoundTest : public audiotest::LevelSoundTest {
 protected:
  void SetUp() override {
    Open("trap_test");
    ASSERT_NE(engine->FindFirst<TrapAudioSystem>(), nullptr) << "the shipped traps carry their audio component";
    hero = engine->FindObject("Hero");
    ASSERT_NE(hero, nullptr);
    Frames(2);
  }

  // Borrowed pointers to one trap and its components, which the engine owns.
  struct Placed {
    eng::GameObject* object;
    Trap* trap;
    TrapAudioSystem* hum;
    RenderVisibilityHandler* view;
  };
  Placed Place(bool inView) {
    eng::GameObject& o = engine->Instantiate(engine->assets().Template("templates/LaserTrap.json"));
    // Left running, the animator could change the trap's state between the switches a test makes.
    o.GetComponent<eng::Animator>()->SetEnabled(false);
    Placed p{&o, o.GetComponent<Trap>(), o.GetComponent<TrapAudioSystem>(), o.GetComponent<RenderVisibilityHandler>()};
    Move(p, inView);
    return p;
  }
  void Move(const Placed& p, bool inView) {
    const eng::Vec3 at = hero->position();
    // Positions are relative to the hero: 1.5 units to the side is on screen, 400 is far outside
    // it.
    p.object->SetPosition(inView ? eng::Vec3{at.x + 1.5f, at.y + 1.0f, 0.0f} : eng::Vec3{at.x + 400.0f, at.y, 0.0f});
  }
  // The hum's voice, once it has one.
  int HumVoice(const Placed& p) const { return audio->player().ClipVoice(p.hum->_audio->sourceId()); }
  bool Hums(const Placed& p) const {
    const int v = HumVoice(p);
    // A negative number means the source has no clip voice yet; 0 is a valid voice, so the test is
    // not for a positive number.
    return v >= 0 && sounds->AudibleGain(v) > 0.0f;
  }
  std::string HumClip() const { return TrapResourses::Instance->trapIsWorkingClip.path(); }

  eng::GameObject* hero = nullptr;
};

TEST_F(TrapSoundTest, TheHumLoopsWhileOnIsSilentOutOfViewResumesWhereItPausedAndStopsWhenOff) {
  Placed p = Place(true);
  Frames(2);
  ASSERT_TRUE(p.view->isVisible());
  EXPECT_EQ(sounds->Count(HumClip()), 0) << "seen before its first switch-on: no clip, nothing plays";

  p.trap->SetCurrentState(State::on);
  // No frame has run since the switch, so the state change itself must start the clip.
  ASSERT_EQ(sounds->Count(HumClip()), 1);
  EXPECT_TRUE(sounds->Of(HumClip())[0].loop);
  Frames(30);
  EXPECT_TRUE(Hums(p));

  Move(p, false);
  Frames(2);
  ASSERT_FALSE(p.view->isVisible());
  EXPECT_FALSE(Hums(p)) << "out of view: silent";
  EXPECT_TRUE(p.hum->_audio->isPaused());
  // Taken after the hum has paused; 60 frames out of view must leave it unchanged.
  const double pausedAt = p.hum->_audio->time();
  Frames(60);
  EXPECT_DOUBLE_EQ(p.hum->_audio->time(), pausedAt);

  Move(p, true);
  Frames(2);
  EXPECT_TRUE(Hums(p)) << "back in view: it hums again";
  EXPECT_EQ(sounds->Count(HumClip()), 1) << "resumed, not started afresh";
  EXPECT_GT(p.hum->_audio->time(), pausedAt);
  // The upper bound leaves room for the frames just run but not for a jump ahead.
  EXPECT_LT(p.hum->_audio->time(), pausedAt + 0.2);

  p.trap->SetCurrentState(State::off);
  EXPECT_FALSE(p.hum->_audio->isPlaying());
  p.trap->SetCurrentState(State::getting_ready);
  EXPECT_FALSE(p.hum->_audio->isPlaying()) << "getting ready is silent";
}

// The hum reacts to changes of visibility, not to the trap being out of view as such. A trap that
// starts out of sight has had no change, so it is heard until it has been seen once and left
// again.
TEST_F(TrapSoundTest, ATrapNeverSeenHumsOutOfViewUntilItHasBeenSeenAndHasLeftTheView) {
  Placed p = Place(false);
  Frames(2);
  p.trap->SetCurrentState(State::on);
  Frames(60);
  EXPECT_FALSE(p.view->isVisible());
  EXPECT_TRUE(Hums(p)) << "no view change is told before the first sighting";

  Move(p, true);
  Frames(2);
  Move(p, false);
  Frames(2);
  EXPECT_FALSE(Hums(p)) << "seen and gone: silent";
}

TEST_F(TrapSoundTest, SwitchedOnBehindTheCameraAfterItWasSeenTheHumWaitsForTheView) {
  Placed p = Place(true);
  Frames(2);
  Move(p, false);
  Frames(2);
  // Here the trap has already been seen and left, so switching it on must stay silent, unlike a
  // trap never seen.
  p.trap->SetCurrentState(State::on);
  Frames(10);
  EXPECT_FALSE(Hums(p));
  Move(p, true);
  Frames(2);
  EXPECT_TRUE(Hums(p));

  // Off, then seen again while off: the source keeps its clip, so the hum plays until the next
  // switch-off.
  p.trap->SetCurrentState(State::off);
  Move(p, false);
  Frames(2);
  Move(p, true);
  Frames(2);
  // The trap is still off here; coming into view alone brought the hum back.
  EXPECT_TRUE(Hums(p));
  p.trap->SetCurrentState(State::off);
  EXPECT_FALSE(Hums(p));
}

}  // namespace
