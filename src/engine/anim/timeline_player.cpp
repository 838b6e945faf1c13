/*
 * Moves a playhead over a timeline and applies each track to the object bound at the same index.
 * Play, SetTime and Step all go through Evaluate, which works out the whole state from the current
 * time alone, so jumps need no replay of what lies between. Stop changes only the player and
 * leaves the objects as they are.
 */
#include "engine/anim/timeline_player.h"

#include <cmath>

#include "engine/anim/animation_subsystem.h"
#include "engine/core/engine.h"
#include "engine/ui/text.h"

namespace eng {

namespace {
// What a text track holds before its first evaluation: no clip's text and not the empty view
// either, so the first moment is always written, and a label's own text is cleared outside clips.
constexpr char kNothingShown[] = "";
}  // namespace

void TimelinePlayer::Awake() {
  if (timeline && bindings.size() != timeline->tracks.size()) {
    engine().log().Warning("timeline player on '" + gameObject().Path() + "': " + timeline->assetPath() + " has " +
                           std::to_string(timeline->tracks.size()) + " tracks but " +
                           std::to_string(bindings.size()) + " bindings; unbound tracks do nothing");
  }
  if (playOnAwake) Play();
}

// Without the subsystem nothing lists the player for stepping, yet Play and SetTime still apply a
// moment.
void TimelinePlayer::OnEnable() {
  if (auto* s = engine().system<AnimationSubsystem>()) s->timelines().Add(*this);
}

void TimelinePlayer::OnDisable() {
  if (auto* s = engine().system<AnimationSubsystem>()) s->timelines().Remove(*this);
}

double TimelinePlayer::duration() const { return timeline ? timeline->duration : 0.0; }

void TimelinePlayer::Play() {
  // Only a stopped player rewinds; Play on a playing one just applies the current moment again.
  if (state_ == PlayState::Stopped) time_ = 0.0;
  state_ = PlayState::Playing;
  Evaluate();
}

void TimelinePlayer::Pause() {
  // A stopped player must not become paused, or the next Play would go on from time_ instead of
  // starting at 0.
  if (state_ == PlayState::Stopped) return;
  state_ = PlayState::Paused;
}

void TimelinePlayer::Stop() {
  state_ = PlayState::Stopped;
  time_ = 0.0;
}

void TimelinePlayer::SetTime(double seconds) {
  // Without a timeline the duration is 0, so the time becomes 0.
  time_ = std::max(0.0, std::min(seconds, duration()));
  Evaluate();
}

std::string_view TimelinePlayer::currentText(std::size_t track) const {
  return track < texts_.size() ? texts_[track] : std::string_view();
}

void TimelinePlayer::Step(float deltaTime) {
  if (state_ != PlayState::Playing || !timeline) return;
  const double end = duration();
  time_ += deltaTime;
  if (time_ < end) {
    Evaluate();
    return;
  }
  switch (wrapMode) {
    case TimelineWrap::Hold:
      // The state stays Playing, so later steps come back here; setting the time to the end each
      // time keeps it from growing.
      time_ = end;
      Evaluate();
      break;
    case TimelineWrap::Loop:
      // Keeps the overshoot: with an end of 4, a time of 4.5 goes on at 0.5. An end of 0 is kept
      // from fmod, which would give NaN.
      time_ = end > 0.0 ? std::fmod(time_, end) : 0.0;
      Evaluate();
      break;
    case TimelineWrap::None:
      time_ = end;
      // The last moment is applied before Stop sets the time to 0, so the objects rest at the end
      // state.
      Evaluate();
      Stop();
      break;
  }
}

void TimelinePlayer::Evaluate() {
  const Timeline* t = timeline.get();
  if (t == nullptr) return;
  if (texts_.size() != t->tracks.size()) texts_.assign(t->tracks.size(), std::string_view(kNothingShown, 0));
  for (std::size_t i = 0; i < t->tracks.size(); ++i) {
    const TimelineTrack& track = t->tracks[i];
    GameObject* target = i < bindings.size() ? bindings[i].get() : nullptr;
    switch (track.kind) {
      case TimelineTrackKind::Position:
        if (target != nullptr) {
          const Vec2 p = t->PositionAt(track, time_);
          target->localPosition.x = p.x;
          target->localPosition.y = p.y;
        }
        break;
      case TimelineTrackKind::Activation:
        if (target != nullptr) {
          const bool active = t->ClipAt(track, time_) != nullptr;
          // SetActive is called on a change only, not on every step.
          if (target->activeSelf() != active) target->SetActive(active);
        }
        break;
      case TimelineTrackKind::Text: {
        const TimelineClip* clip = t->ClipAt(track, time_);
        const std::string_view text = clip ? std::string_view(clip->text) : std::string_view();
        // Compares where the text lies, not its characters: the same clip as last time means there
        // is nothing to write.
        if (text.data() == texts_[i].data() && text.size() == texts_[i].size()) break;
        // Stored even when no object is bound, so currentText still reports the track.
        texts_[i] = text;
        if (target != nullptr) {
          if (auto* label = target->GetComponent<Text>()) label->text.assign(text);
        }
        break;
      }
    }
  }
}

}  // namespace eng
