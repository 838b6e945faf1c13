/*
 * Turns ad events into debug log lines, with one shared listener for banners and one for
 * interstitials. OnAdEvent chooses the wording, and Say joins the pieces in one reused buffer and
 * hands it to the log. A listener stays silent until SetLog has given it a log.
 */
#include "game/ads/ad_listeners.h"

#include <string>

#include "engine/core/log.h"

namespace game {

AdLogListener::AdLogListener(Kind kind) : kind_(kind) { line_.reserve(256); }

void AdLogListener::Say(std::string_view a, std::string_view b, std::string_view c, std::string_view d,
                        std::string_view e) {
  line_.assign(kAdLogTag);
  line_ += a;
  line_ += b;
  line_ += c;
  line_ += d;
  line_ += e;
  log_->Debug(line_);
}

void AdLogListener::OnAdEvent(AdEvent event, const AdError* error) {
  // Say uses log_ without a check, so this test has to come before the first call to it.
  if (log_ == nullptr) return;
  const bool banner = kind_ == Kind::Banner;
  const std::string_view text = error != nullptr ? std::string_view(error->text) : std::string_view();
  // A null error leaves the text empty: a banner opening logs "[ads] Banner listener: AdOpened"
  // with a line break, then a second entry from the switch.
  Say(banner ? "Banner" : "Interstitial", " listener: ", AdEventName(event), "\n", text);
  switch (event) {
    case AdEvent::Error: Say(banner ? "Banner ad error, " : "Interstital ad error, ", text); break;
    case AdEvent::AdOpened: Say(banner ? "Banner ad has been shown." : "Interstital ad has been shown."); break;
    case AdEvent::AdClosed: Say(banner ? "Banner ad has been closed." : "Interstital ad has been closed."); break;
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
