#pragma once
#include <string>

#include "engine/core/ref.h"
#include "engine/ui/rect.h"
#include "game/ads/ad_service.h"

namespace eng {
class GameObject;
class World;
}  // namespace eng

namespace game {

// The desktop build's ad service: a banner of the game's own art at the bottom centre, drawn over
// every screen and linking nowhere. It never has an interstitial. Its settings (application key,
// ad units, banner art) come from ui/ad_settings.json; the key and units are never written out.
class DesktopAdService : public AdService {
 public:
  static constexpr const char* kSettingsFile = "ui/ad_settings.json";
  // The banner's place in the UI view: 640 x 100 at the bottom centre.
  static constexpr eng::Rect kBannerRect{320.0f, 620.0f, 640.0f, 100.0f};

  explicit DesktopAdService(eng::World& engine) : engine_(&engine) {}
  ~DesktopAdService() override;

  void Initialize() override;
  void SetBannerListener(AdListener* listener) override { bannerListener_ = listener; }
  void SetInterstitialListener(AdListener* listener) override { interstitialListener_ = listener; }
  void ShowBanner(int alignment) override;
  void DismissBanner() override;
  bool IsInterstitialLoaded() override { return false; }
  void ShowInterstitial() override {}

  bool bannerShown() const { return shown_; }
  bool configured() const { return !applicationKey_.empty(); }

 private:
  void ReadSettings(std::string& bannerArt);
  void BuildBanner(const std::string& bannerArt);

  eng::World* engine_;  // used while initialising only; the banner object is reached by handle
  eng::Ref<eng::GameObject> banner_;
  AdListener* bannerListener_ = nullptr;
  AdListener* interstitialListener_ = nullptr;
  std::string applicationKey_;
  std::string bannerUnit_;
  std::string interstitialUnit_;
  bool shown_ = false;
};

}  // namespace game
