#pragma once
#include <string>

namespace game {

// What an ad service reports to a listener. Codes other than these (a reward, say) are passed
// through as Other and ignored.
enum class AdEvent { Error, AdOpened, AdClosed, Other };

const char* AdEventName(AdEvent event);

struct AdError {
  std::string text;
};

class AdListener {
 public:
  virtual ~AdListener() = default;
  // `error` may be null when the service gives none.
  virtual void OnAdEvent(AdEvent event, const AdError* error) = 0;
};

// Banner alignment flags as the ad network takes them.
inline constexpr int kAlignHorizontalCenter = 2;
inline constexpr int kAlignBottom = 32;

// The advertising service: the game's only contact with an ad network. The desktop build has its
// own; a phone build plugs its network in behind the same operations.
class AdService {
 public:
  virtual ~AdService() = default;
  // Takes its configuration (application key, ad units) from its own settings.
  virtual void Initialize() = 0;
  virtual void SetBannerListener(AdListener* listener) = 0;
  virtual void SetInterstitialListener(AdListener* listener) = 0;
  virtual void ShowBanner(int alignment) = 0;
  virtual void DismissBanner() = 0;
  virtual bool IsInterstitialLoaded() = 0;
  virtual void ShowInterstitial() = 0;
};

}  // namespace game
