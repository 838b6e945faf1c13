#pragma once
#include "game/ads/ad_service.h"

namespace eng {
class Logger;
}

namespace game {

// Writes what the ad service reports to the debug log and does nothing else.
class AdLogListener : public AdListener {
 public:
  enum class Kind { Banner, Interstitial };

  explicit AdLogListener(Kind kind) : kind_(kind) {}
  // The log of the engine that registered the listener last.
  void SetLog(eng::Logger* log) { log_ = log; }
  void OnAdEvent(AdEvent event, const AdError* error) override;

 private:
  Kind kind_;
  eng::Logger* log_ = nullptr;
};

inline constexpr const char* kAdLogTag = "[ads] ";

// Made on first use and kept for the whole run.
AdLogListener& BannerListener();
AdLogListener& InterstitialListener();

}  // namespace game
