#pragma once
// Puts the outside services into an engine: settings, HTTP, link opener,
// advertising network and analytics with the sinks the settings choose.
#include <string>

namespace engine {
class Engine;
}

namespace services {

struct ServiceSystemsOptions {
  std::string configFile; // settings over the shipped ones; empty: none
  std::string clock;      // "YYYY-MM-DDTHH:MM:SS": the local clock stands at that reading
  bool headless = false;  // no opener program unless the settings name one
  std::string dataDir;    // where analytics.jsonl goes; empty: no file
};

void addServiceSystems(engine::Engine& engine, const ServiceSystemsOptions& options);

} // namespace services
