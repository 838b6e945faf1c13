/*
 * Checks what the advert controller asks of an ad service and what the ad listeners log. Some
 * tests put in a recording service and compare the calls it noted; others let the desktop service
 * show its banner in a running game and look at the banner object or the tagged log lines. The
 * recording service goes in before the game starts, because opening the main menu and entering a
 * level are what make a controller initialise the service and register its listeners.
 */
#include "game/ads/ad_listeners.h"
#include "game/ads/desktop_ad_service.h"
#include "ui_fixture.h"

namespace ui_test {
namespace {

// Remembers what the game asked of it.
class RecordingAdService : public game::AdService {
 public:
  std::vector<std::string> calls;
  // Stays -1 until a banner is asked for, so a test can tell that a value was passed.
  int alignment = -1;
  void Initialize() override { calls.push_back("init"); }
  void SetBannerListener(game::AdListener* l) override {
    calls.push_back("banner listener");
    banner = l;
  }
  void SetInterstitialListener(game::AdListener* l) override {
    calls.push_back("interstitial listener");
    interstitial = l;
  }
  void ShowBanner(int a) override {
    calls.push_back("show banner");
    alignment = a;
  }
  void DismissBanner() override { calls.push_back("dismiss banner"); }
  bool IsInterstitialLoaded() override {
    calls.push_back("interstitial loaded?");
    // With nothing loaded, the controller has to stop after the question; a "show interstitial" in
    // the calls would mean it went on regardless.
    return false;
  }
  void ShowInterstitial() override { calls.push_back("show interstitial"); }
  game::AdListener* banner = nullptr;
  game::AdListener* interstitial = nullptr;
};

// Keeps the lines that begin with the ad tag and cuts the tag off; rfind from position 0 matches
// at the start of the line only.
std::vector<std::string> AdLines(const testing_support::LogCapture& log) {
  std::vector<std::string> out;
  for (const auto& l : log.lines) {
    if (l.rfind(game::kAdLogTag, 0) == 0) out.push_back(l.substr(std::string(game::kAdLogTag).size()));
  }
  return out;
}

class AdsTest : public UiTest {
 protected:
  game::DesktopAdService& desktop() { return *dynamic_cast<game::DesktopAdService*>(game::advertController::service()); }
  // The banner object may not exist yet, which counts as not shown.
  bool BannerShown() const {
    eng::GameObject* banner = Find("AdBanner");
    return banner != nullptr && banner->GetComponent<eng::Canvas>()->isActiveAndEnabled();
  }
};

TEST_F(AdsTest, StartsTheServiceAndRegistersTheSameListenersEachTime) {
  // The controller takes ownership two lines down; the raw pointer stays only to read what was
  // recorded.
  auto* service = new RecordingAdService;
  game::advertController::UseService(std::unique_ptr<game::AdService>(service));
  Start();
  OpenMainMenu();
  game::AdListener* banner = service->banner;
  EXPECT_EQ(service->calls, (std::vector<std::string>{"init", "banner listener", "interstitial listener"}));
  EnterLevel();  // the level UI starts a second controller
  // Each controller makes the same three calls, so two of them leave six, and the listener pointer
  // must not have changed.
  EXPECT_EQ(service->calls.size(), 6u);
  EXPECT_EQ(service->banner, banner);
  game::advertController::ShowBanner();
  EXPECT_EQ(service->alignment, 34);
}

TEST_F(AdsTest, ShowInterstitialWithNothingReadyDoesAndLogsNothing) {
  auto* service = new RecordingAdService;
  game::advertController::UseService(std::unique_ptr<game::AdService>(service));
  Start();
  OpenMainMenu();
  // Drops the start-up calls, so that only the question is left to compare.
  service->calls.clear();
  log->lines.clear();
  game::advertController::ShowInterstitial();
  EXPECT_EQ(service->calls, (std::vector<std::string>{"interstitial loaded?"}));
  EXPECT_TRUE(log->lines.empty());

  // The desktop service never has one either.
  game::advertController::UseDesktopService();
  OpenMainMenu();
  log->lines.clear();
  game::advertController::ShowInterstitial();
  EXPECT_TRUE(log->lines.empty());
}

TEST_F(AdsTest, ListenersWriteTheirLinesAndNothingElse) {
  Start();
  OpenMainMenu();
  log->lines.clear();
  game::AdError error{"no fill"};
  game::BannerListener().OnAdEvent(game::AdEvent::Error, &error);
  game::InterstitialListener().OnAdEvent(game::AdEvent::AdOpened, nullptr);
  game::InterstitialListener().OnAdEvent(game::AdEvent::AdClosed, nullptr);
  game::BannerListener().OnAdEvent(game::AdEvent::Other, &error);
  // Each event writes a general line, with the error's message after the line break or nothing
  // when the error is null. Error, AdOpened and AdClosed add a line of their own and Other does
  // not, so four events give seven lines.
  EXPECT_EQ(AdLines(*log), (std::vector<std::string>{
                               "Banner listener: Error\nno fill",
                               "Banner ad error, no fill",
                               "Interstitial listener: AdOpened\n",
                               "Interstital ad has been shown.",
                               "Interstitial listener: AdClosed\n",
                               "Interstital ad has been closed.",
                               "Banner listener: Other\nno fill",
                           }));
  // An interstitial opening or closing must leave the game's clock and sound as they were.
  EXPECT_EQ(engine->time().timeScale, 1.0f);
  EXPECT_FALSE(engine->audioPause());
}

TEST_F(AdsTest, TheLoadingScreenHidesTheBanner) {
  Start();
  OpenMainMenu();
  log->lines.clear();
  game::advertController::ShowBanner();
  // Asking again while the banner is up must not open it twice: the log below holds a single
  // AdOpened.
  game::advertController::ShowBanner();
  Frames(1);
  EXPECT_TRUE(BannerShown());
  ASSERT_TRUE(engine->LoadSceneNow("Loading"));  // the banner lives through scene loads
  EXPECT_TRUE(BannerShown());
  // Loading the scene does not hide the banner by itself; that happens in the scene's first frame.
  Frames(1);
  EXPECT_FALSE(BannerShown());
  EXPECT_EQ(AdLines(*log), (std::vector<std::string>{"Banner listener: AdOpened\n", "Banner ad has been shown.",
                                                      "Banner listener: AdClosed\n", "Banner ad has been closed."}));
  for (const auto& l : log->lines) EXPECT_EQ(l.find("ridgerun-desktop"), std::string::npos) << l;
}

TEST_F(AdsTest, LeavingAFailedLevelToTheMainMenuHidesTheBanner) {
  Start();
  EnterLevel();
  Find("LevelUI/FailedCanvas")->SetActive(true);
  game::advertController::ShowBanner();
  Frames(1);
  EXPECT_TRUE(BannerShown());
  Tap("LevelUI/FailedCanvas/MainMenu");
  EXPECT_FALSE(BannerShown());
  EXPECT_EQ(engine->activeScene(), "MainMenu");
}

TEST_F(AdsTest, TheBannersPlaceIsFreeOfButtonsOnTheScreensWithIt) {
  Start();
  EnterLevel();
  game::advertController::ShowBanner();
  EXPECT_EQ(eng::RectOf(*Find("AdBanner/Banner")), game::DesktopAdService::kBannerRect);
  for (const char* screen : {"LevelUI/WonCanvas", "LevelUI/FailedCanvas"}) {
    eng::GameObject* root = Find(screen);
    root->SetActive(true);
    int buttons = 0;
    // A std::function, because the lambda has to call itself by name to go down the children.
    std::function<void(eng::GameObject&)> walk = [&](eng::GameObject& o) {
      if (o.GetComponent<eng::Button>()) {
        ++buttons;
        EXPECT_FALSE(eng::RectOf(o).Overlaps(game::DesktopAdService::kBannerRect)) << o.Path();
      }
      for (eng::GameObject* c : o.children()) walk(*c);
    };
    walk(*root);
    // Without a least count, a screen whose buttons were not found would pass with nothing
    // compared.
    EXPECT_GE(buttons, 2) << screen;
  }
}

}  // namespace
}  // namespace ui_test
