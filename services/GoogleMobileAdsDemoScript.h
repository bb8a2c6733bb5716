#pragma once
// The service hub on "GogleAds": start-up bookkeeping, analytics, store links,
// the advertising network set-up and the remote promotion feed. One live hub per run.
#include "engine/core/Behaviour.h"
#include "engine/core/Sequence.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Texture;
}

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
  /// The downloaded poster (null until one arrives).
  std::shared_ptr<engine::Texture> marketingTexture;
  std::string marketingAppName;
  std::string base_urlget;

  void awake() override;
  void start() override;
  void onDestroy() override;
  void onApplicationPause(bool paused) override;

  /// Sends a custom event whose single parameter is eventAction -> eventLabel; value is not sent.
  void LogEvent(const std::string& eventname, const std::string& eventAction, const std::string& eventLabel,
                std::int64_t value);
  /// Sends the screen-visit event.
  void LogScreen(const std::string& eventname);
  /// Opens this game's store page.
  void RateUs();
  /// Opens the makers' developer page.
  void MoreGames();

  /// The feed fetch, started by name as "getAllData".
  engine::Sequence getAllData();
  /// The poster download, started by name as "getTexture".
  engine::Sequence getTexture();

  static void registerBindings();

private:
  void setUpAdNetwork();
  bool promotionGateOpen();
  void showPoster();
  std::string m_developerLink;
  std::size_t m_feedMaxBytes = 65536;
};
