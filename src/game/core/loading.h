#pragma once
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"

namespace game {

// The loading screen: hides the banner, restarts stopped time, shows an advice line, and after
// `time_before_load` seconds loads the level of `current_level`, or "Finish" after the last one.
class Loading : public eng::Component {
 public:
  float time_before_load = 2.0f;
  eng::Ref<eng::Text> _advise;

  void Start() override;
  void LoadScene();
};

}  // namespace game
