#pragma once
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/ui/text.h"
#include "game/player/ui_element.h"

namespace game {

// The HUD's score: each change shows the new value less 5 at once, then counts up to it by one
// every 0.05 s of game time.
class ScoreElement : public UIElement {
 public:
  eng::Ref<eng::Text> _text;
  int tmp = 0;
  int score = 0;
  bool working = false;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  void UpdateElement(int value);
  eng::Routine UpdateText();

 private:
  void Show();
};

}  // namespace game
