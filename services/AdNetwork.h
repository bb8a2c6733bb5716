#pragma once
// The advertising network as the game uses it: set-up calls, notification
// handlers in three groups, initialisation with the application key and the
// application's pause state. The game never requests or shows an advertisement.
#include "engine/core/System.h"

#include <functional>
#include <string>

namespace services {

/// Banner notifications.
struct AdBannerHandlers {
  std::function<void()> loaded;
  std::function<void(int code, const std::string& description)> loadFailed;
  std::function<void()> clicked;
  std::function<void()> screenPresented;
  std::function<void()> screenDismissed;
  std::function<void()> leftApplication;
};

/// Interstitial notifications.
struct AdInterstitialHandlers {
  std::function<void()> ready;
  std::function<void(int code, const std::string& description)> loadFailed;
  std::function<void()> showSucceeded;
  std::function<void(int code, const std::string& description)> showFailed;
  std::function<void()> clicked;
  std::function<void()> opened;
  std::function<void()> closed;
};

/// Rewarded-video notifications.
struct AdRewardedHandlers {
  std::function<void()> opened;
  std::function<void()> closed;
  std::function<void(bool available)> availabilityChanged;
  std::function<void()> started;
  std::function<void()> ended;
  std::function<void(const std::string& rewardName, int amount)> rewarded;
  std::function<void(int code, const std::string& description)> showFailed;
  std::function<void()> clicked;
};

class AdNetwork : public engine::System {
public:
  virtual void setClientSideCallbacks(bool on) = 0;
  /// The device's advertising identifier (personal: never log it in the clear).
  virtual std::string advertisingId() = 0;
  virtual void validateIntegration() = 0;
  virtual void setUserId(const std::string& userId) = 0;
  virtual void setBannerHandlers(AdBannerHandlers handlers) = 0;
  virtual void setInterstitialHandlers(AdInterstitialHandlers handlers) = 0;
  virtual void setRewardedHandlers(AdRewardedHandlers handlers) = 0;
  virtual void init(const std::string& appKey) = 0;
  virtual void onApplicationPause(bool paused) = 0;
};

} // namespace services
