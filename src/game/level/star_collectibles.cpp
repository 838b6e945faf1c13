/*
 * Plays the effect, switches the star off, then tells the listeners.
 */
#include "game/level/star_collectibles.h"

namespace game {

void StarCollectibles::DoItemTaken() {
  PlayTakeEffect(transform().position());
  gameObject().SetActive(false);
  _takeStarHandler.Raise();
}

}  // namespace game
