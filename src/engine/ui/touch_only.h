#pragma once
#include "engine/core/component.h"

namespace eng {

// Keeps its object only on touch screens (a phone, --touch or --phone); elsewhere the object is
// switched off on creation, since the keyboard does that job there.
class TouchOnly : public Component {
 public:
  void Awake() override;
};

}  // namespace eng
