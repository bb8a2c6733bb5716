#include "services/GoogleMobileAdsDemoScript.h"

#include "engine/core/Engine.h"
#include "engine/core/Reflect.h"
#include "engine/render/QualitySettings.h"
#include "engine/store/PreferenceStore.h"
#include "services/AnalyticsService.h"
#include "state/FirstRun.h"
#include "state/PrefKeys.h"

GoogleMobileAdsDemoScript* GoogleMobileAdsDemoScript::Instance = nullptr;
std::string GoogleMobileAdsDemoScript::appKey;

void GoogleMobileAdsDemoScript::awake() {
  if (Instance && Instance != this) {
    engine().destroy(gameObject());
    return;
  }
  Instance = this;
  engine().dontDestroyOnLoad(gameObject());
  engine::QualitySettings::setLevel(5);
  state::runFirstRunInitialisation(engine().prefs());
  engine().prefs().setString(state::kDateTime, state::kReferenceDate);
  LogScreen("Home_Screen");
}

void GoogleMobileAdsDemoScript::onDestroy() {
  // Only when the run (its engine) ends: the live hub is never replaced within a run.
  if (Instance == this) Instance = nullptr;
}

void GoogleMobileAdsDemoScript::LogEvent(const std::string& eventname, const std::string& eventAction,
                                         const std::string& eventLabel, std::int64_t /*value*/) {
  if (auto* analytics = engine().system<services::AnalyticsService>())
    analytics->logEvent(eventname, {{eventAction, eventLabel}});
}

void GoogleMobileAdsDemoScript::LogScreen(const std::string& eventname) {
  if (auto* analytics = engine().system<services::AnalyticsService>()) analytics->logScreen(eventname);
}

void GoogleMobileAdsDemoScript::registerBindings() {
  auto hubText = [](std::string GoogleMobileAdsDemoScript::*field) {
    return [field](engine::Engine&) -> std::optional<std::string> {
      if (!Instance) return std::nullopt;
      return engine::toConsoleText(Instance->*field);
    };
  };
  engine::ClassBinding<GoogleMobileAdsDemoScript>("GoogleMobileAdsDemoScript")
      .value("Instance", [](engine::Engine&) -> std::optional<std::string> { return Instance ? "set" : "none"; })
      .value("appKey", [](engine::Engine&) -> std::optional<std::string> { return engine::toConsoleText(appKey); })
      .value("applink", hubText(&GoogleMobileAdsDemoScript::applink))
      .value("MainString", hubText(&GoogleMobileAdsDemoScript::MainString))
      .value("applinkURL", hubText(&GoogleMobileAdsDemoScript::applinkURL))
      .value("texturelinkURL", hubText(&GoogleMobileAdsDemoScript::texturelinkURL))
      .value("marketingAppName", hubText(&GoogleMobileAdsDemoScript::marketingAppName))
      .value("base_urlget", hubText(&GoogleMobileAdsDemoScript::base_urlget));
}
