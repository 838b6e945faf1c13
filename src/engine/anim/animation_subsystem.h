#pragma once
#include "engine/anim/live_list.h"
#include "engine/core/subsystem.h"

namespace eng {

class Animator;
class SpriteClipPlayer;
class TimelinePlayer;

// The animation phase: steps every live state machine, then every playing clip player and timeline, each kind
// in creation order, on the frame's scaled time.
class AnimationSubsystem : public Subsystem {
 public:
  void JoinFrame(Engine& engine);
  // The "animation" phase.
  void Animate(Engine& engine, float deltaTime);

  LiveList<Animator>& animators() { return animators_; }
  LiveList<SpriteClipPlayer>& clipPlayers() { return clipPlayers_; }
  LiveList<TimelinePlayer>& timelines() { return timelines_; }

 private:
  LiveList<Animator> animators_;
  LiveList<SpriteClipPlayer> clipPlayers_{64};
  LiveList<TimelinePlayer> timelines_{16};
};

}  // namespace eng
