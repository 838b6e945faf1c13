/*
 * Shows a banner built from a template named in the settings file, and reports its opening and
 * closing to the banner listener. Initialize reads the settings and builds the banner hidden;
 * ShowBanner and DismissBanner then switch its canvas, with shown_ keeping the two in step. With
 * no banner or no canvas on it, both do nothing.
 */
#include "game/ads/desktop_ad_service.h"

#include "engine/content/asset_store.h"
#include "engine/content/content_files.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"

namespace game {

namespace {
eng::Canvas* CanvasOf(const eng::Ref<eng::GameObject>& banner) {
  return banner ? banner->GetComponent<eng::Canvas>() : nullptr;
}

// A missing key and a value that is not a string both give an empty string.
std::string StringSetting(const eng::Json& j, const char* key) {
  return j.contains(key) && j[key].is_string() ? j[key].get<std::string>() : std::string();
}
}  // namespace

DesktopAdService::~DesktopAdService() {
  // Goes through the banner's own engine, since engine_ is meant for initialising only.
  if (banner_) banner_->engine().Destroy(*banner_);
}

void DesktopAdService::Initialize() {
  std::string bannerTemplate;
  ReadSettings(bannerTemplate);
  // A second Initialize rereads the settings but keeps a banner that still exists.
  if (!banner_ && !bannerTemplate.empty()) BuildBanner(bannerTemplate);
}

void DesktopAdService::ReadSettings(std::string& bannerTemplate) {
  eng::World& engine = *engine_;
  if (!engine.content().Exists(kSettingsFile)) return;
  try {
    eng::Json j = engine.content().ReadJson(kSettingsFile);
    applicationKey_ = StringSetting(j, "applicationKey");
    bannerUnit_ = StringSetting(j, "bannerUnit");
    interstitialUnit_ = StringSetting(j, "interstitialUnit");
    // Read last, so a failure above leaves it empty and Initialize builds nothing.
    bannerTemplate = StringSetting(j, "bannerTemplate");
  } catch (const std::exception&) {
    // The message could quote the file, key included: name the file only.
    engine.log().Error(std::string("ads: cannot read ") + kSettingsFile + "; no banner");
  }
}

void DesktopAdService::BuildBanner(const std::string& bannerTemplate) {
  eng::World& engine = *engine_;
  try {
    eng::GameObject& banner = engine.Instantiate(engine.assets().Template(bannerTemplate));
    engine.DontDestroyOnLoad(banner);
    banner_ = banner;
    // Starts hidden to agree with shown_ being false, so the first ShowBanner takes effect.
    if (eng::Canvas* canvas = CanvasOf(banner_)) canvas->SetEnabled(false);
  } catch (const eng::ContentError& e) {
    engine.log().Error(std::string("ads: ") + e.what());
  }
}

void DesktopAdService::ShowBanner(int) {
  eng::Canvas* canvas = CanvasOf(banner_);
  // A repeated call while shown returns here, so the listener hears one AdOpened for each showing.
  if (canvas == nullptr || shown_) return;
  canvas->SetEnabled(true);
  shown_ = true;
  if (bannerListener_ != nullptr) bannerListener_->OnAdEvent(AdEvent::AdOpened, nullptr);
}

void DesktopAdService::DismissBanner() {
  eng::Canvas* canvas = CanvasOf(banner_);
  if (canvas == nullptr || !shown_) return;
  canvas->SetEnabled(false);
  shown_ = false;
  if (bannerListener_ != nullptr) bannerListener_->OnAdEvent(AdEvent::AdClosed, nullptr);
}

}  // namespace game
