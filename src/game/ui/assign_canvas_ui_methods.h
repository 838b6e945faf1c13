#pragma once
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_trigger.h"

namespace game {

// Connects the five on-screen controls of a level to the scene's MobileInput and pause button.
// Moving and firing follow the pointer's presence over a button, so a finger can slide from back
// to forward; a jump needs a fresh press.
class AssignCanvasUIMethods : public eng::Component {
 public:
  eng::Ref<eng::EventTrigger> forwardButton;
  eng::Ref<eng::EventTrigger> backButton;
  eng::Ref<eng::EventTrigger> jumpButton;
  eng::Ref<eng::EventTrigger> attackButton;
  eng::Ref<eng::EventTrigger> pauseButton;

  void Start() override { SetMethods(); }
  void SetMethods();

 private:
  void hideCanvasUI();

  eng::Ref<eng::Canvas> _canvas;
  eng::EventTrigger::Entry entry;
};

}  // namespace game
