#pragma once
#include "engine/core/ref.h"
#include "engine/ui/canvas.h"
#include "game/ui/my_button.h"

namespace game {

// New game: asks first when a game is in progress, otherwise goes straight to the story.
class NewGameButton : public MyButton {
 public:
  eng::Ref<eng::Canvas> MainMenu;
  eng::Ref<eng::Canvas> QuestionAboutNewGame;
  eng::Ref<eng::Canvas> StoryCanvas;

  void Start() override;
  void ClickButton() override;
};

}  // namespace game
