/*
 * Runs one sprite clip on its object. While enabled, the player is listed with the animation
 * subsystem; each step moves the normalised time, shows the frame for it and then calls the events
 * passed on the way.
 */
#include "engine/anim/sprite_clip_player.h"

#include "engine/anim/animation_subsystem.h"
#include "engine/core/engine.h"
#include "engine/render/sprite_renderer.h"

namespace eng {

void SpriteClipPlayer::Awake() {
  if (playOnAwake) Play();
}

void SpriteClipPlayer::OnEnable() {
  if (auto* s = engine().system<AnimationSubsystem>()) s->clipPlayers().Add(*this);
}

// The time and the playing flag are kept, so a player enabled again goes on from the same moment.
void SpriteClipPlayer::OnDisable() {
  if (auto* s = engine().system<AnimationSubsystem>()) s->clipPlayers().Remove(*this);
}

void SpriteClipPlayer::Play() {
  if (playing_) return;
  playing_ = true;
  Show();
}

void SpriteClipPlayer::Stop() {
  playing_ = false;
  time_ = 0.0;
}

void SpriteClipPlayer::Step(float deltaTime) {
  if (!playing_) return;
  const double from = time_;
  // A clip of 0.5 s stepped by 0.1 s at speed 1 moves on by 0.2 of a pass.
  time_ += static_cast<double>(deltaTime) * speed / clip.length();
  Show();
  CallPassedEvents(clip.events, clip.length(), clip.loop, from, time_, gameObject(), [&](const ClipEvent& e) {
    if (warned_) return;
    warned_ = true;
    engine().log().Warning("clip player on '" + gameObject().Path() + "': no " + e.component + " to call " +
                           e.operation + " on (further faults of this player are not reported)");
  });
  // Stop rewinds the time without calling Show, so the last frame stays in the renderer.
  if (!clip.loop && time_ >= 1.0) Stop();
}

void SpriteClipPlayer::Show() {
  shownFrame_ = clip.FrameAt(time_);
  const Sprite picture = clip.SpriteAt(shownFrame_);
  if (!picture) return;
  if (!renderer_) renderer_ = GetComponent<SpriteRenderer>();
  if (renderer_) renderer_->sprite = picture;
}

std::string_view SpriteClipPlayer::shownFrameName() const {
  if (shownFrame_ < 0 || shownFrame_ >= static_cast<int>(clip.frames.size())) return {};
  return clip.frames[shownFrame_];
}

}  // namespace eng
