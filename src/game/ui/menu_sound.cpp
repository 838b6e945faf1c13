/*
 * Tests `_audio` at each click, because its registration does not make it required.
 */
#include "game/ui/menu_sound.h"

namespace game {

void MenuSound::PlayClick() {
  if (_audio) _audio->PlayOneShot(clickSound);
}

}  // namespace game
