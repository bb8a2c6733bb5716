/*
 * Runs the service hub's start-up and its links to analytics, the ad network and the store.
 * awake() claims the static Instance, copies the build's settings into the hub and stores the
 * reference date; start() then sets up the ad network and, if that date is far enough back,
 * launches the getAllData sequence. The remaining methods pass pauses, events and link requests on
 * to engine systems, which are looked up at each use and may be absent. registerBindings() exposes
 * the hub's fields to the console.
 */
#include "services/GoogleMobileAdsDemoScript.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/device/Clock.h"
#include "engine/device/LinkOpener.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/Texture.h"
#include "engine/store/PreferenceStore.h"
#include "services/AdNetwork.h"
#include "services/AdNotificationLog.h"
#include "services/AnalyticsService.h"
#include "services/ServiceConfig.h"
#include "services/ServiceSettings.h"
#include "state/FirstRun.h"
#include "state/PrefKeys.h"

GoogleMobileAdsDemoScript* GoogleMobileAdsDemoScript::Instance = nullptr;
std::string GoogleMobileAdsDemoScript::appKey;

void GoogleMobileAdsDemoScript::awake() {
  // The first hub to wake wins. A later one removes its own object and returns before it can touch
  // the shared appKey, rewrite the reference date or log another screen visit.
  if (Instance && Instance != this) {
    engine().destroy(gameObject());
    return;
  }
  Instance = this;
  engine().dontDestroyOnLoad(gameObject());
  // The settings of the build; a run without them keeps every address empty, which the steps below refuse.
  if (auto* config = engine().system<services::ServiceConfig>()) {
    // The links are built once, here; RateUs() and MoreGames() later open these stored texts and
    // do not go back to the settings.
    const auto& s = config->settings();
    appKey = s.appKey;
    applink = s.appLink();
    base_urlget = s.feedUrl;
    m_developerLink = s.developerLink();
    m_feedMaxBytes = s.feedMaxBytes;
  }
  engine::QualitySettings::setLevel(5);
  state::runFirstRunInitialisation(engine().prefs());
  // Written at each start-up, replacing whatever an earlier run left. promotionGateOpen() reads it
  // back during start(), so it has to be in place before then.
  engine().prefs().setString(state::kDateTime, state::kReferenceDate);
  LogScreen("Home_Screen");
}

void GoogleMobileAdsDemoScript::start() {
  setUpAdNetwork();
  if (promotionGateOpen()) startSequence("getAllData", getAllData());
  engine::logInfo("hub: start-up done");
}

void GoogleMobileAdsDemoScript::setUpAdNetwork() {
  auto* ads = engine().system<services::AdNetwork>();
  if (!ads) {
    engine::logInfo("hub: no advertising network in this run");
    return;
  }
  ads->setClientSideCallbacks(true);
  const std::string advertisingId = ads->advertisingId();
  // The identifier is personal: the log only ever sees its masked form.
  engine::logInfo("hub: advertising id {}", services::masked(advertisingId));
  engine::logInfo("hub: validating the advertising integration");
  ads->validateIntegration();
  ads->setUserId(advertisingId);
  engine::logInfo("hub: engine version {}", PARKING_VERSION);
  // All three handler sets go in before init(), so a notification raised during initialisation
  // already finds its handler.
  ads->setBannerHandlers(services::bannerLogHandlers());
  engine::logInfo("hub: banner notifications registered");
  ads->setInterstitialHandlers(services::interstitialLogHandlers());
  engine::logInfo("hub: interstitial notifications registered");
  ads->setRewardedHandlers(services::rewardedLogHandlers());
  engine::logInfo("hub: rewarded video notifications registered");
  ads->init(appKey);
  engine::logInfo("hub: advertising network initialised");
}

bool GoogleMobileAdsDemoScript::promotionGateOpen() {
  const std::string stored = engine().prefs().getString(state::kDateTime);
  const auto reference = engine::Clock::parseExact(stored);
  if (!reference) {
    // Written by the creation step just before; a store that lost it keeps the feed off.
    engine::logWarn("hub: reference date \"{}\" does not parse; the promotion stays off", stored);
    return false;
  }
  // Strictly more than four: with exactly 4 whole days since the reference date the gate stays
  // shut, and with 5 it opens.
  return engine::Clock::wholeDaysBetween(*reference, engine::Clock::now()) > 4;
}

// The comparison matters for a duplicate that awake() removed: its destruction must not clear the
// pointer to the live hub.
void GoogleMobileAdsDemoScript::onDestroy() {
  // Only when the run (its engine) ends: the live hub is never replaced within a run.
  if (Instance == this) Instance = nullptr;
}

void GoogleMobileAdsDemoScript::onApplicationPause(bool paused) {
  engine::logInfo("hub: application paused {}", paused ? "True" : "False");
  if (auto* ads = engine().system<services::AdNetwork>()) ads->onApplicationPause(paused);
  // A phone may end a backgrounded game without warning: let held analytics go now.
  if (auto* analytics = engine().system<services::AnalyticsService>(); analytics && paused) analytics->flush();
}

void GoogleMobileAdsDemoScript::LogEvent(const std::string& eventname, const std::string& eventAction,
                                         const std::string& eventLabel, std::int64_t /*value*/) {
  // The action becomes the parameter's name and the label its value: LogEvent("level", "finish",
  // "3", 1) goes out with the params {"finish":"3"}.
  if (auto* analytics = engine().system<services::AnalyticsService>())
    analytics->logEvent(eventname, {{eventAction, eventLabel}});
}

void GoogleMobileAdsDemoScript::LogScreen(const std::string& eventname) {
  if (auto* analytics = engine().system<services::AnalyticsService>()) analytics->logScreen(eventname);
}

void GoogleMobileAdsDemoScript::RateUs() {
  if (auto* links = engine().system<engine::LinkOpener>())
    links->open(applink);
  else
    engine::logWarn("hub: no link opener in this run");
}

void GoogleMobileAdsDemoScript::MoreGames() {
  if (auto* links = engine().system<engine::LinkOpener>())
    links->open(m_developerLink);
  else
    engine::logWarn("hub: no link opener in this run");
}

void GoogleMobileAdsDemoScript::registerBindings() {
  // Makes a console getter for one text field. It captures the member pointer rather than a hub
  // and looks up Instance at each read, so bindings can be registered before a hub exists and give
  // no value once it is gone.
  auto hubText = [](std::string GoogleMobileAdsDemoScript::*field) {
    return [field](engine::Engine&) -> std::optional<std::string> {
      if (!Instance) return std::nullopt;
      return engine::toConsoleText(Instance->*field);
    };
  };
  engine::ClassBinding<GoogleMobileAdsDemoScript>("GoogleMobileAdsDemoScript")
      .op("RateUs", &GoogleMobileAdsDemoScript::RateUs)
      .op("MoreGames", &GoogleMobileAdsDemoScript::MoreGames)
      .value("Instance", [](engine::Engine&) -> std::optional<std::string> { return Instance ? "set" : "none"; })
      // The key is a secret of the build: the console shows it masked.
      .value(
          "appKey",
          [](engine::Engine&) -> std::optional<std::string> { return engine::toConsoleText(services::masked(appKey)); })
      .value("applink", hubText(&GoogleMobileAdsDemoScript::applink))
      .value("MainString", hubText(&GoogleMobileAdsDemoScript::MainString))
      .value("splitedString",
             [](engine::Engine&) -> std::optional<std::string> {
               if (!Instance) return std::nullopt;
               return std::to_string(Instance->splitedString.size()) + " fields";
             })
      .value("applinkURL", hubText(&GoogleMobileAdsDemoScript::applinkURL))
      .value("texturelinkURL", hubText(&GoogleMobileAdsDemoScript::texturelinkURL))
      .value("marketingTexture",
             [](engine::Engine&) -> std::optional<std::string> {
               if (!Instance) return std::nullopt;
               const auto& t = Instance->marketingTexture;
               // A poster of 512 by 256 pixels reads as "512x256". "none" means that the hub is
               // live but holds no poster, while the empty optional above means that there is no
               // hub.
               return t ? std::to_string(t->width()) + "x" + std::to_string(t->height()) : "none";
             })
      .value("marketingAppName", hubText(&GoogleMobileAdsDemoScript::marketingAppName))
      .value("base_urlget", hubText(&GoogleMobileAdsDemoScript::base_urlget));
}
