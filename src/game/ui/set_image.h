#pragma once
#include "engine/core/component.h"

namespace game {

// Puts the active language's logo (or its advert banner) into the UI image on its object before
// its first frame.
class SetImage : public eng::Component {
 public:
  bool banner = false;

  void Start() override;
};

}  // namespace game
