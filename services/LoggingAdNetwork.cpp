/*
 * Records advertising calls instead of acting on them. The overrides pass a short text to
 * record(), which logs it and appends it to m_calls; handlers are stored as well, but nothing here
 * invokes them. User ids and keys go through masked() before they reach record(), because both the
 * log and the list would otherwise show them in full.
 */
#include "services/LoggingAdNetwork.h"

#include "engine/core/Log.h"
#include "services/ServiceSettings.h"

#include <fmt/format.h>

#include <random>

namespace services {
namespace {

// A version-4 identifier in the usual 8-4-4-4-12 form; desktops have no advertising id of their own.
std::string randomIdentifier() {
  std::random_device rd;
  std::uniform_int_distribution<int> nibble(0, 15);
  static constexpr char hex[] = "0123456789abcdef";
  std::string id;
  for (int i = 0; i < 32; ++i) {
    // i counts hex digits, not characters, so the dashes land after 8, 12, 16 and 20 digits
    // however long id has become.
    if (i == 8 || i == 12 || i == 16 || i == 20) id += '-';
    int v = nibble(rd);
    if (i == 12) v = 4;
    // Keeps the two low bits and sets the top one: 13 (binary 1101) becomes 9, so this digit is
    // one of 8, 9, a or b.
    if (i == 16) v = 8 | (v & 3);
    id += hex[v];
  }
  return id;
}

} // namespace

LoggingAdNetwork::LoggingAdNetwork(std::string advertisingId)
    : m_advertisingId(advertisingId.empty() ? randomIdentifier() : std::move(advertisingId)) {}

void LoggingAdNetwork::record(std::string call) {
  engine::logInfo("ads: {}", call);
  m_calls.push_back(std::move(call));
}

void LoggingAdNetwork::setClientSideCallbacks(bool on) { record(fmt::format("setClientSideCallbacks({})", on)); }

std::string LoggingAdNetwork::advertisingId() {
  record("advertisingId");
  return m_advertisingId;
}

void LoggingAdNetwork::validateIntegration() { record("validateIntegration"); }

void LoggingAdNetwork::setUserId(const std::string& userId) { record("setUserId(" + masked(userId) + ")"); }

void LoggingAdNetwork::setBannerHandlers(AdBannerHandlers handlers) {
  m_banner = std::move(handlers);
  record("setBannerHandlers");
}

void LoggingAdNetwork::setInterstitialHandlers(AdInterstitialHandlers handlers) {
  m_interstitial = std::move(handlers);
  record("setInterstitialHandlers");
}

void LoggingAdNetwork::setRewardedHandlers(AdRewardedHandlers handlers) {
  m_rewarded = std::move(handlers);
  record("setRewardedHandlers");
}

void LoggingAdNetwork::init(const std::string& appKey) {
  if (m_initialised) return record("init ignored: already initialised");
  // A refusal leaves m_initialised false, so a later call with a key can still succeed.
  if (appKey.empty()) return record("init refused: no application key");
  m_initialised = true;
  record("init(" + masked(appKey) + ")");
}

void LoggingAdNetwork::onApplicationPause(bool paused) { record(fmt::format("onApplicationPause({})", paused)); }

} // namespace services
