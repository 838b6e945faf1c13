/*
 * Plays the click through the MenuSound instance, which must exist by then.
 */
#include "game/ui/click_sound.h"

#include "game/ui/menu_sound.h"

namespace game {

void ClickSound::ClickButton() { MenuSound::Instance->PlayClick(); }

}  // namespace game
