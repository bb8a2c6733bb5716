#pragma once
// The advertising network of this build: it takes every set-up call, writes
// one log line for each and keeps a list of them; it loads and shows nothing,
// so none of its notifications ever fires on its own.
#include "services/AdNetwork.h"

#include <string>
#include <vector>

namespace services {

class LoggingAdNetwork : public AdNetwork {
public:
  /// advertisingId: the identifier this device reports; empty makes a random one for the run.
  explicit LoggingAdNetwork(std::string advertisingId = {});

  void setClientSideCallbacks(bool on) override;
  std::string advertisingId() override;
  void validateIntegration() override;
  void setUserId(const std::string& userId) override;
  void setBannerHandlers(AdBannerHandlers handlers) override;
  void setInterstitialHandlers(AdInterstitialHandlers handlers) override;
  void setRewardedHandlers(AdRewardedHandlers handlers) override;
  void init(const std::string& appKey) override;
  void onApplicationPause(bool paused) override;

  /// Every call received, in order, with personal and secret values masked.
  const std::vector<std::string>& calls() const { return m_calls; }
  bool initialised() const { return m_initialised; }
  const AdBannerHandlers& banner() const { return m_banner; }
  const AdInterstitialHandlers& interstitial() const { return m_interstitial; }
  const AdRewardedHandlers& rewarded() const { return m_rewarded; }

private:
  void record(std::string call);

  std::string m_advertisingId;
  bool m_initialised = false;
  AdBannerHandlers m_banner;
  AdInterstitialHandlers m_interstitial;
  AdRewardedHandlers m_rewarded;
  std::vector<std::string> m_calls;
};

} // namespace services
