#include "game/ads/ad_listeners.h"

#include <string>

#include "engine/core/log.h"

namespace game {

void AdLogListener::OnAdEvent(AdEvent event, const AdError* error) {
  if (log_ == nullptr) return;
  const bool banner = kind_ == Kind::Banner;
  const std::string text = error != nullptr ? error->text : std::string();
  const std::string tag = kAdLogTag;
  log_->Debug(tag + (banner ? "Banner" : "Interstitial") + " listener: " + AdEventName(event) + "\n" + text);
  switch (event) {
    case AdEvent::Error: log_->Debug(tag + (banner ? "Banner ad error, " : "Interstital ad error, ") + text); break;
    case AdEvent::AdOpened:
      log_->Debug(tag + (banner ? "Banner ad has been shown." : "Interstital ad has been shown."));
      break;
    case AdEvent::AdClosed:
      log_->Debug(tag + (banner ? "Banner ad has been closed." : "Interstital ad has been closed."));
      break;
    case AdEvent::Other: break;
  }
}

AdLogListener& BannerListener() {
  static AdLogListener listener(AdLogListener::Kind::Banner);
  return listener;
}

AdLogListener& InterstitialListener() {
  static AdLogListener listener(AdLogListener::Kind::Interstitial);
  return listener;
}

}  // namespace game
