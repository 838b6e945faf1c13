#pragma once
#include "engine/core/component.h"

namespace game {

// Puts the active language's logo (or its advert banner) into the UI image on its object when
// the object is made, so the picture is made with the others the object holds.
class SetImage : public eng::Component {
 public:
  bool banner = false;

  void Prepare() override;
  void Start() override;
};

}  // namespace game
