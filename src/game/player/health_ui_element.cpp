#include "game/player/health_ui_element.h"

#include "game/player/player_health_behaviour.h"

namespace game {

void HealthUIElement::Start() {
  PlayerHealthBehaviour::SubscribeHealhStatus(
      PlayerHealthBehaviour::HealhStatusHandler::Of<&HealthUIElement::UpdateElement>(this));
}

// A dead bar would be passed over anyway; taking it out keeps the list from growing per level.
void HealthUIElement::OnDestroy() {
  PlayerHealthBehaviour::UnsubscribeHealhStatus(
      PlayerHealthBehaviour::HealhStatusHandler::Of<&HealthUIElement::UpdateElement>(this));
}

void HealthUIElement::UpdateElement(int health) {
  if (healthImg) healthImg->fillAmount = static_cast<float>(health) * 0.01f;
}

}  // namespace game
