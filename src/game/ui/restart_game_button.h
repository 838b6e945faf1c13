#pragma once
#include "engine/core/ref.h"
#include "engine/ui/canvas.h"
#include "game/ui/my_button.h"

namespace game {

// "Yes" to starting over: on to the story.
class RestartGameButton : public MyButton {
 public:
  eng::Ref<eng::Canvas> story_canvas;
  eng::Ref<eng::Canvas> question_canvas;

  void ClickButton() override;
};

}  // namespace game
