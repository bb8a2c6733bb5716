#pragma once
// The hub's handlers for the advertising network's notifications: each one
// writes a log line naming the notification and its details, nothing more.
#include "services/AdNetwork.h"

namespace services {

AdBannerHandlers bannerLogHandlers();
AdInterstitialHandlers interstitialLogHandlers();
AdRewardedHandlers rewardedLogHandlers();

} // namespace services
