#pragma once
#include "engine/core/component.h"

namespace game {

// With no progress there is nothing to continue: the continue button stops reacting.
class DisableContinue : public eng::Component {
 public:
  void Start() override;
};

}  // namespace game
