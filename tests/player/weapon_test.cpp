/*
 * Plays the hero's rifle through key presses and whole engine frames, then checks its clip, its
 * cooldown, the bullets it spawns and the events it sends. A press lasts until its release, so a
 * test holds fire simply by running more frames. Two tests record every frame first and search the
 * record afterwards, while the others check the rifle between steps. The last test needs no hero:
 * it writes small assets to a temporary directory and checks which of them load.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/anim/animator.h"
#include "engine/content/asset_store.h"
#include "engine/content/content_error.h"
#include "game/combat/bullet.h"
#include "shipped_hero.h"

namespace game::testing {
namespace {

using eng::Key;

constexpr int kReloadHash = eng::Animator::StringToHash("reload");

class WeaponTest : public ShippedHeroTest {
 protected:
  struct FrameLog {
    bool shot = false;
    int clip = 0;
    bool reloading = false;
    bool lateInReload = false;  // the reload animation past 90 %
  };
  // Runs n frames, one record per frame.
  std::vector<FrameLog> Run(int n) {
    // Presses and releases nothing itself, so keys the caller holds stay down for all n frames.
    // The event count is taken before and after each frame, while the other fields show the state
    // once the frame has ended.
    std::vector<FrameLog> log;
    eng::Animator* anim = hero->child(0)->GetComponent<eng::Animator>();
    for (int i = 0; i < n; ++i) {
      const int before = events->Count("shot");
      Frames(1);
      const eng::AnimatorStateInfo upper = anim->GetCurrentAnimatorStateInfo(1);
      log.push_back({events->Count("shot") > before, rifle->ClipAmmo, rifle->isReloading,
                     upper.shortNameHash == kReloadHash && upper.normalizedTime > 0.9});
    }
    return log;
  }
};

TEST_F(WeaponTest, AFullClipFiresAtTheRateThenTheNextAttemptReloadsAndNothingFiresUntilItEnds) {
  ASSERT_EQ(rifle->ClipAmmo, rifle->MaxAmmo);
  Press(Key::LeftCtrl);
  const std::vector<FrameLog> log = Run(200);  // one clip, its reload and part of the next clip
  std::vector<int> shots;
  // -1 means not seen yet. Each index is set once, so a second reload within the record could not
  // move them.
  int reloadStart = -1;
  int refilled = -1;
  for (int f = 0; f < static_cast<int>(log.size()); ++f) {
    if (log[f].shot) shots.push_back(f);
    if (reloadStart < 0 && log[f].reloading) reloadStart = f;
    if (reloadStart >= 0 && refilled < 0 && !log[f].reloading) refilled = f;
  }
  // Guards the indexing below: shots[MaxAmmo - 1] is the clip's last shot and shots[MaxAmmo] the
  // first one after the refill.
  ASSERT_GE(static_cast<int>(shots.size()), rifle->MaxAmmo + 1);
  for (int i = 1; i < rifle->MaxAmmo; ++i) {
    // Frame numbers become seconds at 60 frames a second; the small slack absorbs float rounding.
    EXPECT_GE((shots[i] - shots[i - 1]) / 60.0f, rifle->_fireRate - 1e-4f) << "shot " << i;
  }
  EXPECT_EQ(events->Count("reload"), 1);
  ASSERT_GT(reloadStart, shots[rifle->MaxAmmo - 1]) << "the last shot of the clip does not start the reload";
  EXPECT_LE(reloadStart - shots[rifle->MaxAmmo - 1], 8) << "the next attempt does, while still cooling down";
  ASSERT_GT(refilled, reloadStart);
  // 0.9 of the 0.6 s animation is 0.54 s, about 32 frames; the tolerance accepts 30 to 35.
  EXPECT_NEAR((refilled - reloadStart) / 60.0f, 0.9f * 0.6f, 0.05f) << "the animation's last tenth refills it";
  EXPECT_GT(shots[rifle->MaxAmmo], refilled) << "no shot while reloading";
  EXPECT_EQ(log[refilled].clip, rifle->MaxAmmo);
}

TEST_F(WeaponTest, ShotsInTheReloadAnimationsLastTenthCostNothing) {
  Press(Key::LeftCtrl);
  const std::vector<FrameLog> log = Run(240);
  int freeShots = 0;
  // Stops one short of the end because each hit looks at the following frame.
  for (std::size_t f = 0; f + 1 < log.size(); ++f) {
    if (log[f].shot && log[f].lateInReload) {
      ++freeShots;
      EXPECT_EQ(log[f + 1].clip, rifle->MaxAmmo) << "refilled in the next frame, frame " << f;
    }
  }
  // Without this the test would pass when no shot fell in that window.
  EXPECT_GE(freeShots, 1);
}

TEST_F(WeaponTest, BulletsLeaveTheMuzzleTheWayTheHeroFaces) {
  for (Key way : {Key::Left, Key::Right}) {
    SCOPED_TRACE(way == Key::Left ? "left" : "right");
    Press(way);
    Frames(2);
    Release(way);
    Frames(20);
    Press(Key::LeftCtrl);
    Frames(1);
    Release(Key::LeftCtrl);
    ASSERT_TRUE(rifle->lastBullet());
    const eng::Vec2 v = rifle->lastBullet()->_rigid->velocity();
    EXPECT_FLOAT_EQ(v.x, way == Key::Left ? -rifle->_bulletSpeed : rifle->_bulletSpeed);
    EXPECT_FLOAT_EQ(v.y, 0.0f);
    const float muzzle = rifle->_bulletSpawn->position().x;
    EXPECT_NEAR(rifle->lastBullet()->gameObject().position().x, muzzle, 0.1f);
    EXPECT_EQ(way == Key::Left, muzzle < hero->position().x);
    // Lets the cooldown run out, so the other direction's single frame of fire also gives a shot.
    Frames(20);
  }
}

TEST_F(WeaponTest, AnEmptyClipWaitsForTheNextPressAndACoolingRifleStaysSilent) {
  rifle->ClipAmmo = 0;
  Frames(30);
  EXPECT_EQ(events->Count("reload"), 0);
  rifle->ClipAmmo = 5;
  Press(Key::LeftCtrl);
  Frames(1);
  Release(Key::LeftCtrl);
  EXPECT_EQ(events->Count("shot"), 1);
  Press(Key::LeftCtrl);
  Frames(2);  // still cooling down: neither a shot nor an event
  Release(Key::LeftCtrl);
  EXPECT_EQ(events->Count("shot"), 1);
  EXPECT_EQ(rifle->ClipAmmo, 4);
  rifle->ClipAmmo = 0;
  Frames(30);
  // The count covers the whole test, so the earlier empty wait and both presses sent none either.
  EXPECT_EQ(events->Count("reload"), 0) << "fire released: no reload";
  Press(Key::LeftCtrl);
  Frames(1);
  EXPECT_EQ(events->Count("reload"), 1);
}

TEST_F(WeaponTest, TheRifleDoesNotRechargeWhileTheGameIsPaused) {
  Press(Key::LeftCtrl);
  Frames(1);
  Release(Key::LeftCtrl);
  ASSERT_FALSE(rifle->CanFire());
  const float left = rifle->_nextShotTime;
  engine->time().timeScale = 0.0f;
  Frames(120);
  EXPECT_FALSE(rifle->CanFire());
  EXPECT_FLOAT_EQ(rifle->_nextShotTime, left);
  engine->time().timeScale = 1.0f;
  // Ten frames are about 0.17 s of running time, enough for the rest of the cooldown.
  Frames(10);
  EXPECT_TRUE(rifle->CanFire());
}

// Frames as long as the game lets one be (0.1 s, a slow phone or a hitch) step over the reload
// animation's last tenth (0.06 s of its 0.6): the rifle still reloads, each time it runs dry.
TEST_F(WeaponTest, TheReloadEndsInFramesLongerThanItsLastTenth) {
  for (const float step : {0.1f, 0.09f, 0.07f}) {
    SCOPED_TRACE(step);
    Press(Key::LeftCtrl);
    for (int reloads = 0; reloads < 3; ++reloads) {
      int frames = 0;
      // The frame limits here and below turn a stuck rifle into a failed assertion instead of an
      // endless loop.
      while (rifle->ClipAmmo > 0 && frames < 100) {
        // At 0.1 s a frame, the animation can go from 0.5 s to 0.6 s, from 83 % to its end, with
        // no frame between 90 % and 100 %.
        engine->RunFrame(step);
        ++frames;
      }
      ASSERT_TRUE(rifle->ClipAmmo == 0) << "the clip runs dry with fire held";
      frames = 0;
      while (rifle->ClipAmmo == 0 && frames < 50) {
        engine->RunFrame(step);
        ++frames;
      }
      ASSERT_EQ(rifle->ClipAmmo, rifle->MaxAmmo) << "reload " << reloads << " never ended";
    }
    Release(Key::LeftCtrl);
    Frames(60);
  }
}

}  // namespace
}  // namespace game::testing

namespace game::testing {
namespace {

TEST(WeaponContent, TheHerosWeaponSystemRefusesAHandlerOfAnotherKindNamingTheAssetAndField) {
  testing_support::TempDir dir;
  dir.Write("project.json", R"({"tags": ["Untagged", "Player"], "layers": ["Default"]})");
  dir.Write("assets/plain_handler.json", R"({"type": "WeaponHandler"})");
  dir.Write("assets/hero_handler.json", R"({"type": "GrumbekWeaponHandler"})");
  dir.Write("assets/bad_system.json", R"({"type": "GrumbkWeaponSystem", "_weaponHandler": "assets/plain_handler.json"})");
  dir.Write("assets/good_system.json", R"({"type": "GrumbkWeaponSystem", "_weaponHandler": "assets/hero_handler.json"})");
  auto engine = testing_support::MakeEngine(dir.path());
  // The same setup with the right handler loads, so the refusal below comes from the handler's
  // type.
  EXPECT_NO_THROW(engine->assets().Load<GrumbkWeaponSystem>("assets/good_system.json"));
  try {
    engine->assets().Load<GrumbkWeaponSystem>("assets/bad_system.json");
    ADD_FAILURE() << "a plain handler was taken";
  } catch (const eng::ContentError& e) {
    // The error names the asset holding the reference, not the handler it points to.
    EXPECT_EQ(e.file(), "assets/bad_system.json");
    EXPECT_EQ(e.field(), "_weaponHandler");
  }
}

}  // namespace
}  // namespace game::testing
