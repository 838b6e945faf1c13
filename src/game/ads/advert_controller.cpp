/*
 * Keeps one ad service in static members and forwards the game's banner and interstitial requests
 * to it. Start settles which service is used, initialises it and then registers the listeners;
 * while there is no service, the requests do nothing.
 */
#include "game/ads/advert_controller.h"

#include "engine/core/world.h"
#include "game/ads/ad_listeners.h"
#include "game/ads/desktop_ad_service.h"

namespace game {

void advertController::Start() {
  // The desktop service is bound to one engine, so without a chosen service each Start replaces
  // the previous one.
  if (!chosen_) service_ = std::make_unique<DesktopAdService>(engine());
  service_->Initialize();
  BannerListener().SetLog(&engine().log());
  service_->SetBannerListener(&BannerListener());
  InterstitialListener().SetLog(&engine().log());
  service_->SetInterstitialListener(&InterstitialListener());
}

void advertController::ShowBanner() {
  if (service_) service_->ShowBanner(kAlignBottom | kAlignHorizontalCenter);
}

void advertController::HideBanner() {
  if (service_) service_->DismissBanner();
}

bool advertController::IsInterstitialAdLoaded() { return service_ && service_->IsInterstitialLoaded(); }

void advertController::ShowInterstitial() {
  // An interstitial that is not loaded is skipped, not queued for later.
  if (IsInterstitialAdLoaded()) service_->ShowInterstitial();
}

void advertController::UseService(std::unique_ptr<AdService> service) {
  service_ = std::move(service);
  chosen_ = true;
}

void advertController::UseDesktopService() {
  service_.reset();
  chosen_ = false;
}

}  // namespace game
