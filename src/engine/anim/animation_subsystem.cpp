/*
 * Joins one per-frame callback to the engine's animation phase, which steps the components
 * registered in three lists.
 */
#include "engine/anim/animation_subsystem.h"

#include "engine/anim/animator.h"
#include "engine/anim/sprite_clip_player.h"
#include "engine/anim/timeline_player.h"
#include "engine/core/engine.h"

namespace eng {

void AnimationSubsystem::JoinFrame(Engine& engine) {
  engine.JoinPhase("animation", [this](Engine& e) { Animate(e, e.time().deltaTime); });
}

void AnimationSubsystem::Animate(Engine&, float deltaTime) {
  animators_.ForEach([&](Animator& a) {
    // The mark is read right before each step, so a component marked by one stepped earlier is
    // passed over.
    if (!a.markedForDestruction()) a.Step(deltaTime);
  });
  clipPlayers_.ForEach([&](SpriteClipPlayer& p) {
    if (!p.markedForDestruction()) p.Step(deltaTime);
  });
  timelines_.ForEach([&](TimelinePlayer& t) {
    if (!t.markedForDestruction()) t.Step(deltaTime);
  });
}

}  // namespace eng
