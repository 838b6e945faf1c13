#pragma once
#include "engine/core/ref.h"
#include "engine/ui/image.h"
#include "game/player/ui_element.h"

namespace game {

// The HUD's health bar: a fill of health / 100, following every change from the first one on.
class HealthUIElement : public UIElement {
 public:
  eng::Ref<eng::Image> healthImg;

  void Start() override;
  void OnDestroy() override;
  void UpdateElement(int health);
};

}  // namespace game
