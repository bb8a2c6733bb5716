/*
 * Wires the outside services into an engine, taking each choice from one ServiceSettings value.
 * Those settings are loaded first, because the HTTP client, the link opener and the analytics
 * sinks are all built from them, and they are handed over to ServiceConfig at the end. A bad clock
 * text is logged and start-up goes on.
 */
#include "services/ServiceSystems.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/device/Clock.h"
#include "engine/device/LinkOpener.h"
#include "engine/net/HttpClient.h"
#include "services/AnalyticsService.h"
#include "services/HttpBatchSink.h"
#include "services/LoggingAdNetwork.h"
#include "services/ServiceConfig.h"

namespace services {

void addServiceSystems(engine::Engine& engine, const ServiceSystemsOptions& options) {
  ServiceSettings settings = ServiceSettings::load(ServiceSettings::shippedPath(), options.configFile);

  if (!options.clock.empty()) {
    if (auto reading = engine::Clock::parseIso(options.clock))
      engine::Clock::setFixed(*reading);
    else
      engine::logWarn("clock: \"{}\" is not YYYY-MM-DDTHH:MM:SS; the device clock is used", options.clock);
  }

  // Added before analytics because the batch sink below is built with this reference.
  auto& http = engine.addSystem(std::make_unique<engine::HttpClient>(settings.http, settings.image));

  std::vector<std::string> schemes{"http", "https"};
  // An empty scheme is left out, so the opener's list then holds just "http" and "https".
  if (!settings.storeScheme.empty()) schemes.push_back(settings.storeScheme);
  // Headless runs (tests, automation) open nothing unless the settings name an opener.
  const std::string program = settings.linkOpener.value_or(options.headless ? "" : "xdg-open");
  engine.addSystem(std::make_unique<engine::LinkOpener>(program, schemes));

  engine.addSystem<AdNetwork>(std::make_unique<LoggingAdNetwork>());

  auto analytics = std::make_unique<AnalyticsService>();
  if (settings.analyticsFile && !options.dataDir.empty())
    analytics->addSink(std::make_unique<JsonLinesSink>(options.dataDir + "/analytics.jsonl"));
  if (!settings.analyticsCollectorUrl.empty())
    analytics->addSink(std::make_unique<HttpBatchSink>(http, settings.analyticsCollectorUrl,
                                                       settings.analyticsBatchSize, settings.analyticsFlushSeconds));
  engine.addSystem(std::move(analytics));

  // Has to stay last: the move empties settings, which the steps above still read.
  engine.addSystem(std::make_unique<ServiceConfig>(std::move(settings)));
}

} // namespace services
