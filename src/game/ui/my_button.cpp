/*
 * Gives the plain button its click; an override has to call RaiseClick itself.
 */
#include "game/ui/my_button.h"

namespace game {

void MyButton::ClickButton() { RaiseClick(); }

}  // namespace game
