#pragma once
#include <string_view>
#include <utility>
#include <vector>

#include "engine/anim/timeline.h"
#include "engine/content/field_traits_fwd.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace eng {

// What a timeline does at its end: stay on its last moment, start over, or stop.
enum class TimelineWrap { Hold, Loop, None };

template <>
struct EnumNames<TimelineWrap> {
  static constexpr std::pair<const char*, TimelineWrap> values[] = {
      {"hold", TimelineWrap::Hold},
      {"loop", TimelineWrap::Loop},
      {"none", TimelineWrap::None},
  };
};

enum class PlayState { Stopped, Playing, Paused };

// Plays a Timeline on the objects of its scene: `bindings[i]` is the object track i drives (for a
// text track, an object with a UI Text).
// Advanced in phase 6 on game time while playing.
class TimelinePlayer : public Component {
 public:
  Ref<Timeline> timeline;
  std::vector<Ref<GameObject>> bindings;
  bool playOnAwake = false;
  TimelineWrap wrapMode = TimelineWrap::Hold;

  // From a stop, starts at 0; from a pause, goes on. The tracks take their state at once.
  void Play();
  // Holds the current moment.
  void Pause();
  // Back to 0, not playing; the objects keep the state they have.
  void Stop();
  // Moves to a moment and applies it (in any state).
  void SetTime(double seconds);

  double time() const { return time_; }
  double duration() const;
  PlayState state() const { return state_; }
  bool isPlaying() const { return state_ == PlayState::Playing; }
  // The text a text track shows now (empty when none, or for other tracks).
  std::string_view currentText(std::size_t track) const;

  void Step(float deltaTime);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Evaluate();

  double time_ = 0.0;
  PlayState state_ = PlayState::Stopped;
  std::vector<std::string_view> texts_;  // per track, into the timeline's clips
};

}  // namespace eng
