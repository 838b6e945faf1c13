#pragma once
#include "engine/core/component.h"
#include "engine/core/template_ref.h"

namespace game {

// Brings the controls screen and the touch layout screen into its scene, closed, when the scene
// loads, so the settings screen of the main menu and of the pause pop-up can open them by name.
class InputScreens : public eng::Component {
 public:
  eng::TemplateRef controlsScreen;
  eng::TemplateRef touchLayoutScreen;

  void Awake() override;
};

}  // namespace game
