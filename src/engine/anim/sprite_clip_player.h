#pragma once
#include <string_view>

#include "engine/anim/sprite_clip.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace eng {

class SpriteRenderer;

// Plays one sprite clip into its object's SpriteRenderer, without a state machine (a spinning box,
// a blinking lamp).
// Stepped in phase 6 while playing, calling the clip's events; Stop freezes the picture where it is
// and rewinds.
class SpriteClipPlayer : public Component {
 public:
  SpriteClip clip;
  bool playOnAwake = true;
  float speed = 1.0f;

  void Play();
  void Stop();
  bool isPlaying() const { return playing_; }
  double normalizedTime() const { return time_; }

  int shownFrame() const { return shownFrame_; }
  std::string_view shownFrameName() const;

  void Step(float deltaTime);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Show();

  Ref<SpriteRenderer> renderer_;
  double time_ = 0.0;
  bool playing_ = false;
  int shownFrame_ = -1;
  bool warned_ = false;
};

}  // namespace eng
