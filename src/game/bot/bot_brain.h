#pragma once
#include "game/bot/bot_view.h"

namespace game {

// What the autoplayer wants this frame: the four things a player can ask of the hero.
struct BotIntent {
  bool forward = false;  // toward the finish
  bool back = false;
  bool jump = false;
  bool fire = false;

  friend bool operator==(const BotIntent&, const BotIntent&) = default;
};

// The autoplayer's judgement: from what it sees now (and what it remembers of earlier frames),
// what to press. It runs toward the finish, jumps gaps and steps, shoots what stands in its way,
// waits out a laser that is on and jumps for what lies just above its path.
class BotBrain {
 public:
  // Reach of a jump from flat ground, for the hero's default movement (5.4 units/s up at 1.5 gravity, 1.79 across).
  static constexpr float kJumpReach = 1.31f;

  BotIntent Decide(const BotView& view);
  void Reset() { *this = BotBrain{}; }

 private:
  bool GapAhead(const BotView& view) const;
  bool StepAhead(const BotView& view) const;
  bool OvershootsLanding(const BotView& view) const;
  bool LandingIsSafe(const BotView& view) const;
  // A beam on or about to be, that the hero must not walk into yet.
  bool BeamBlocks(const BotView& view) const;
  bool BeamInJumpRange(const BotView& view) const;
  const BotView::Thing* EnemyAhead(const BotView& view, float range) const;
  bool ShotComing(const BotView& view) const;
  bool PickupAbove(const BotView& view) const;

  float lastX_ = 0.0f;
  float stuckSince_ = -1.0f;
  float lastJump_ = -10.0f;
};

}  // namespace game
