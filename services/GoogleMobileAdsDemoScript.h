#pragma once
// The service hub on "GogleAds": start-up bookkeeping, analytics, store links
// and the advertising network set-up. One live hub per run.
#include "engine/core/Behaviour.h"

#include <cstdint>
#include <string>
#include <vector>

class GoogleMobileAdsDemoScript : public engine::Behaviour {
public:
  /// The live hub, or null.
  static GoogleMobileAdsDemoScript* Instance;
  /// The advertising network's application key (a setting).
  static std::string appKey;

  std::string applink;
  std::string MainString;
  std::vector<std::string> splitedString;
  std::string applinkURL;
  std::string texturelinkURL;
  std::string marketingAppName;
  std::string base_urlget;

  void awake() override;
  void onDestroy() override;

  /// Sends a custom event whose single parameter is eventAction -> eventLabel; value is not sent.
  void LogEvent(const std::string& eventname, const std::string& eventAction, const std::string& eventLabel,
                std::int64_t value);
  /// Sends the screen-visit event.
  void LogScreen(const std::string& eventname);

  static void registerBindings();
};
