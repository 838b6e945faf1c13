/*
 * Gives each ad event its name for the log; a value outside the enum reads "Other".
 */
#include "game/ads/ad_service.h"

namespace game {

const char* AdEventName(AdEvent event) {
  switch (event) {
    case AdEvent::Error: return "Error";
    case AdEvent::AdOpened: return "AdOpened";
    case AdEvent::AdClosed: return "AdClosed";
    case AdEvent::Other: return "Other";
  }
  return "Other";
}

}  // namespace game
