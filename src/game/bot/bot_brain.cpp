#include "game/bot/bot_brain.h"

#include <cmath>

namespace game {

namespace {
constexpr float kHalfWidth = 0.1f;      // the hero's box
constexpr float kEdgeLook = 0.16f;      // jump when the ground ends this close ahead (two frames of delay)
constexpr float kDropIsGap = 0.5f;      // a drop deeper than this is not walked off
constexpr float kStepUp = 0.06f;        // ground this much higher ahead is a step to jump onto
constexpr float kWallLook = 0.12f;      // a wall this close ahead is jumped
constexpr float kBeamStop = 0.42f;      // wait this far before a live beam
constexpr float kBeamCommit = 0.2f;     // closer than this a beam getting ready is run through
constexpr float kFireRange = 2.6f;
constexpr float kHoldRange = 1.1f;      // an enemy this close is shot at from where the hero stands
constexpr float kSameLevel = 0.2f;      // ...when it stands this close to the hero's own height
constexpr float kStuckTime = 0.35f;
constexpr float kLandLook = 0.32f;      // falling, a gap this close ahead of solid ground is not flown into

bool Live(Trap::TrapState s) { return s == Trap::TrapState::on || s == Trap::TrapState::getting_ready; }

// Signed distance ahead of the hero, along the direction of the finish.
float Ahead(const BotView& view, float x) { return (x - view.hero.x) * view.Direction(); }
}  // namespace

bool BotBrain::GapAhead(const BotView& view) const {
  for (int i = 0; i < BotView::kProbes; ++i) {
    const float at = BotView::kProbeStep * static_cast<float>(i + 1);
    if (at > kEdgeLook) break;
    const float ground = view.groundAhead[static_cast<std::size_t>(i)];
    if (ground == BotView::kNoGround || view.Feet() - ground > kDropIsGap) return true;
  }
  return false;
}

bool BotBrain::OvershootsLanding(const BotView& view) const {
  // Falling with ground under the toes and a gap just past it: let go, as a player does to land
  // on a stepping stone instead of flying over it.
  if (view.grounded || view.velocity.y >= 0.0f) return false;
  if (view.groundAhead[0] == BotView::kNoGround) return false;
  for (int i = 1; i < BotView::kProbes; ++i) {
    const float at = BotView::kProbeStep * static_cast<float>(i + 1);
    if (at > kLandLook) break;
    if (view.groundAhead[static_cast<std::size_t>(i)] == BotView::kNoGround) return true;
  }
  return false;
}

bool BotBrain::StepAhead(const BotView& view) const {
  if (view.wallAhead < kWallLook) return true;
  const float ground = view.groundAhead[1];
  return ground != BotView::kNoGround && ground - view.Feet() > kStepUp;
}

bool BotBrain::LandingIsSafe(const BotView& view) const {
  // Ground somewhere under the far half of the jump.
  for (int i = 0; i < BotView::kProbes; ++i) {
    const float at = BotView::kProbeStep * static_cast<float>(i + 1);
    if (at < 0.3f) continue;
    const float ground = view.groundAhead[static_cast<std::size_t>(i)];
    if (ground == BotView::kNoGround || view.Feet() - ground > kDropIsGap) return false;
  }
  return true;
}

bool BotBrain::BeamBlocks(const BotView& view) const {
  for (const BotView::Beam& beam : view.beams) {
    if (!Live(beam.state)) continue;
    // A beam that ends above the hero's head, or starts below his feet, is no danger.
    if (beam.bottom > view.hero.y + view.heroHalfHeight + 0.05f || beam.top < view.Feet()) continue;
    const float gap = Ahead(view, beam.x) - kHalfWidth;
    if (gap < -kHalfWidth * 2.0f || gap > kBeamStop) continue;
    // Under it already, or too close to stop for one getting ready: run on through.
    if (beam.state == Trap::TrapState::getting_ready && gap < kBeamCommit) continue;
    if (gap < 0.0f) continue;
    return true;
  }
  return false;
}

bool BotBrain::BeamInJumpRange(const BotView& view) const {
  for (const BotView::Beam& beam : view.beams) {
    if (!Live(beam.state)) continue;
    const float ahead = Ahead(view, beam.x);
    if (ahead > -kHalfWidth && ahead < kJumpReach + 0.3f) return true;
  }
  return false;
}

const BotView::Thing* BotBrain::EnemyAhead(const BotView& view, float range) const {
  const BotView::Thing* nearest = nullptr;
  float best = range;
  for (const BotView::Thing& enemy : view.enemies) {
    const float ahead = Ahead(view, enemy.position.x);
    if (ahead < -0.05f || ahead > best) continue;
    if (std::fabs(enemy.position.y - view.hero.y) > 0.5f) continue;
    best = ahead;
    nearest = &enemy;
  }
  return nearest;
}

bool BotBrain::ShotComing(const BotView& view) const {
  for (const BotView::Thing& shot : view.shots) {
    const float ahead = Ahead(view, shot.position.x);
    const bool towardHero = shot.velocity.x * view.Direction() < 0.0f;
    if (towardHero && ahead > 0.0f && ahead < 0.45f && std::fabs(shot.position.y - view.hero.y) < 0.15f) return true;
  }
  return false;
}

bool BotBrain::PickupAbove(const BotView& view) const {
  for (const BotView::Thing& item : view.pickups) {
    const float ahead = Ahead(view, item.position.x);
    const float above = item.position.y - view.hero.y;
    if (ahead > 0.05f && ahead < 0.35f && above > 0.2f && above < 0.75f) return true;
  }
  return false;
}

BotIntent BotBrain::Decide(const BotView& view) {
  BotIntent intent;
  intent.forward = true;

  const BotView::Thing* enemy = EnemyAhead(view, kFireRange);
  intent.fire = enemy != nullptr;
  // Standing to shoot only pays on the enemy's own level: one up on a bank is behind its wall.
  if (enemy != nullptr && Ahead(view, enemy->position.x) < kHoldRange && view.grounded &&
      std::fabs(enemy->position.y - view.hero.y) < kSameLevel)
    intent.forward = false;

  // Stopping in the air would drop the hero where he is: only stand still on the ground.
  if (view.grounded && BeamBlocks(view)) intent.forward = false;
  if (OvershootsLanding(view)) intent.forward = false;

  if (view.grounded && view.time - lastJump_ > 0.15f) {
    bool jump = false;
    if (intent.forward && (GapAhead(view) || StepAhead(view))) jump = true;
    if (intent.forward && !jump && (PickupAbove(view) || ShotComing(view)) && LandingIsSafe(view)) jump = true;
    // Pressing on without moving: something is in the way.
    if (intent.forward && std::fabs(view.hero.x - lastX_) < 0.002f) {
      if (stuckSince_ < 0.0f) stuckSince_ = view.time;
      if (view.time - stuckSince_ > kStuckTime) jump = true;
    } else {
      stuckSince_ = -1.0f;
    }
    // A jump would land in a live beam: wait at the edge for it to go out.
    if (jump && BeamInJumpRange(view)) {
      jump = false;
      intent.forward = false;
    }
    if (jump) {
      intent.jump = true;
      lastJump_ = view.time;
      stuckSince_ = -1.0f;
    }
  }
  if (!intent.forward) stuckSince_ = -1.0f;
  lastX_ = view.hero.x;
  return intent;
}

}  // namespace game
