/*
 * Builds store addresses and hands them to the platform. The link builders answer an unknown host
 * or id with an empty string, and openLink turns that string into a log line, so callers can chain
 * them without checks in between.
 */
#include "menu/MenuLinks.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/device/LinkOpener.h"
#include "services/GoogleMobileAdsDemoScript.h"
#include "services/ServiceConfig.h"

namespace menu {

std::string storeAddress(engine::Engine& engine) {
  if (const auto* config = engine.system<services::ServiceConfig>())
    if (!config->settings().storeHost.empty()) return config->settings().storeHost;
  const auto* hub = GoogleMobileAdsDemoScript::Instance;
  if (!hub) return {};
  // With H as scheme and host, "H/store/apps/details?id=x" is cut before the match and leaves H,
  // with no trailing slash because appDetailsLink adds its own.
  const auto at = hub->applink.find("/store/apps/");
  return at == std::string::npos ? std::string() : hub->applink.substr(0, at);
}

std::string appDetailsLink(engine::Engine& engine, const std::string& bundleId) {
  const std::string host = storeAddress(engine);
  if (host.empty() || bundleId.empty()) return {};
  return host + "/store/apps/details?id=" + bundleId;
}

void openLink(engine::Engine& engine, const std::string& address) {
  if (address.empty()) {
    engine::logInfo("menu: no store address to open");
    return;
  }
  if (auto* opener = engine.system<engine::LinkOpener>())
    opener->open(address);
  else
    engine::logInfo("menu: no link opener for {}", address);
}

} // namespace menu
