/*
 * Builds the handler sets that turn advertising notifications into log lines. note() makes the
 * handlers for notifications without details and failure() those that carry a code and a
 * description; the three public functions put them into the banner, interstitial and rewarded
 * structs. The hub passes the results to the ad network before initialising it.
 */
#include "services/AdNotificationLog.h"

#include "engine/core/Log.h"

namespace services {
namespace {

std::function<void()> note(const char* what) {
  // The lambda keeps the pointer, not a copy of the text, so callers must pass strings that
  // outlive the handler, as literals do.
  return [what] { engine::logInfo("ads notification: {}", what); };
}

std::function<void(int, const std::string&)> failure(const char* what) {
  return [what](int code, const std::string& description) {
    engine::logInfo("ads notification: {} (code {}, {})", what, code, description);
  };
}

} // namespace

AdBannerHandlers bannerLogHandlers() {
  // Filled by position: the order must match the members of AdBannerHandlers, since two swapped
  // notes would still compile and log the wrong name.
  return {note("banner loaded"),           failure("banner load failed"),   note("banner clicked"),
          note("banner screen presented"), note("banner screen dismissed"), note("banner left application")};
}

AdInterstitialHandlers interstitialLogHandlers() {
  return {note("interstitial ready"),          failure("interstitial load failed"), note("interstitial show succeeded"),
          failure("interstitial show failed"), note("interstitial clicked"),        note("interstitial opened"),
          note("interstitial closed")};
}

AdRewardedHandlers rewardedLogHandlers() {
  AdRewardedHandlers h;
  h.opened = note("rewarded video opened");
  h.closed = note("rewarded video closed");
  h.availabilityChanged = [](bool available) {
    engine::logInfo("ads notification: rewarded video availability changed: {}", available);
  };
  h.started = note("rewarded video started");
  h.ended = note("rewarded video ended");
  h.rewarded = [](const std::string& name, int amount) {
    engine::logInfo("ads notification: rewarded video rewarded: {} x {}", name, amount);
  };
  h.showFailed = failure("rewarded video show failed");
  h.clicked = note("rewarded video clicked");
  return h;
}

} // namespace services
