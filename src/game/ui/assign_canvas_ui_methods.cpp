/*
 * Builds a table of button, pointer event and handler, and appends one trigger entry per row to
 * the button it names. The pause button and the input are looked up once, by type; the handlers
 * hold them as refs and check them at the event, so a press does nothing when either is absent.
 * SetMethods only appends, so a second call would add the handlers twice.
 */
#include "game/ui/assign_canvas_ui_methods.h"

#include "engine/core/world.h"
#include "game/player/mobile_input.h"
#include "game/ui/pause_button.h"

namespace game {

namespace {
using eng::PointerEventType;
using Setter = void (BaseInput::*)(bool);

// Everything is captured by value because the handler outlives this call.
eng::EventTrigger::Handler SetFlag(eng::Ref<MobileInput> input, Setter setter, bool value) {
  return [input, setter, value](const eng::PointerEventData&) {
    if (MobileInput* in = input.get()) (in->*setter)(value);
  };
}
}  // namespace

void AssignCanvasUIMethods::SetMethods() {
  eng::Ref<PauseButton> pause = engine().FindFirst<PauseButton>();
  eng::Ref<MobileInput> input = engine().FindFirst<MobileInput>();

  struct Row {
    // Points at the component's own field. All five buttons must be assigned before Start runs,
    // since the loop below uses them directly.
    eng::Ref<eng::EventTrigger>* button;
    PointerEventType event;
    eng::EventTrigger::Handler handler;
  };
  const Row rows[] = {
      {&forwardButton, PointerEventType::PointerEnter, SetFlag(input, &BaseInput::SetPressMoveForward, true)},
      {&forwardButton, PointerEventType::PointerExit, SetFlag(input, &BaseInput::SetPressMoveForward, false)},
      {&backButton, PointerEventType::PointerEnter, SetFlag(input, &BaseInput::SetPressMoveBackward, true)},
      {&backButton, PointerEventType::PointerExit, SetFlag(input, &BaseInput::SetPressMoveBackward, false)},
      {&jumpButton, PointerEventType::PointerDown, SetFlag(input, &BaseInput::SetPressJump, true)},
      {&jumpButton, PointerEventType::PointerExit, SetFlag(input, &BaseInput::SetPressJump, false)},
      {&attackButton, PointerEventType::PointerEnter, SetFlag(input, &BaseInput::SetPressShooting, true)},
      {&attackButton, PointerEventType::PointerExit, SetFlag(input, &BaseInput::SetPressShooting, false)},
      {&pauseButton, PointerEventType::PointerClick,
       [pause](const eng::PointerEventData&) {
         if (PauseButton* p = pause.get()) p->ClickButton();
       }},
  };
  for (const Row& row : rows) {
    // The entry is a member used again for the next row. Without this reset it would carry the
    // listeners of earlier rows along, and a later event would also run them.
    entry = eng::EventTrigger::Entry{};
    entry.eventID = row.event;
    entry.AddListener(row.handler);
    (*row.button)->triggers.push_back(entry);
  }
}

void AssignCanvasUIMethods::hideCanvasUI() {
  _canvas = GetComponent<eng::Canvas>();
  if (_canvas) _canvas->SetEnabled(false);
}

}  // namespace game
