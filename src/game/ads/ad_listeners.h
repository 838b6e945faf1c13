#pragma once
#include <string>
#include <string_view>

#include "game/ads/ad_service.h"

namespace eng {
class Logger;
}

namespace game {

// Writes what the ad service reports to the debug log and does nothing else.
class AdLogListener : public AdListener {
 public:
  enum class Kind { Banner, Interstitial };

  explicit AdLogListener(Kind kind);
  // The log of the engine that registered the listener last.
  void SetLog(eng::Logger* log) { log_ = log; }
  void OnAdEvent(AdEvent event, const AdError* error) override;

 private:
  // One log line, put together in room taken once (an advert shows in the frame a level is won).
  void Say(std::string_view a, std::string_view b = {}, std::string_view c = {}, std::string_view d = {},
           std::string_view e = {});

  Kind kind_;
  eng::Logger* log_ = nullptr;
  std::string line_;
};

inline constexpr const char* kAdLogTag = "[ads] ";

// Made on first use and kept for the whole run.
AdLogListener& BannerListener();
AdLogListener& InterstitialListener();

}  // namespace game
