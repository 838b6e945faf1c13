#pragma once
#include <memory>

#include "engine/core/component.h"
#include "game/ads/ad_service.h"

namespace game {

// The game's only contact with the ad service: starts it and registers the two listeners before
// its first frame; the static operations show and hide the banner and the interstitial.
class advertController : public eng::Component {
 public:
  void Start() override;

  static void ShowBanner();
  static void HideBanner();
  static bool IsInterstitialAdLoaded();
  static void ShowInterstitial();

  // A service of the caller's choosing (a phone's ad network, a test's); without one, each start
  // makes the desktop service for its engine.
  static void UseService(std::unique_ptr<AdService> service);
  static void UseDesktopService();
  static AdService* service() { return service_.get(); }

 private:
  static inline std::unique_ptr<AdService> service_;
  static inline bool chosen_ = false;
};

}  // namespace game
