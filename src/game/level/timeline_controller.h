#pragma once
#include "engine/anim/timeline_player.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace game {

// Plays a scripted timeline once, when something first enters its trigger area, then takes its
// object out of the scene ten seconds later.
class TimeLineController : public eng::Component {
 public:
  eng::Ref<eng::TimelinePlayer> _playDirector;
  bool worked = false;

  void Start() override;
  void OnTriggerEnter2D(eng::Collider2D& other) override;
  void OnTriggerStay2D(eng::Collider2D& other) override;
  void DestroyMe();

 private:
  void Begin();
};

}  // namespace game
