#include "services/AnalyticsService.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <fstream>

namespace services {

std::string AnalyticsEvent::toJson() const {
  nlohmann::ordered_json j;
  // A screen visit goes out as the service's standard event, so collectors read it like any other.
  j["event"] = isScreen ? std::string(kScreenVisitEvent) : name;
  j["params"] = nlohmann::ordered_json::object();
  if (isScreen)
    j["params"][kScreenNameParam] = name;
  else
    for (const auto& [k, v] : params) j["params"][k] = v;
  // Invalid UTF-8 in a name must not throw out of the analytics path.
  return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void JsonLinesSink::send(const AnalyticsEvent& event) {
  std::ofstream out(m_path, std::ios::app);
  if (!out) {
    engine::logWarn("analytics: cannot append to {}", m_path);
    return;
  }
  out << event.toJson() << '\n';
}

void AnalyticsService::logEvent(std::string name, std::map<std::string, std::string> params) {
  AnalyticsEvent e;
  e.name = std::move(name);
  e.params = std::move(params);
  dispatch(std::move(e));
}

void AnalyticsService::logScreen(std::string screenName) {
  AnalyticsEvent e;
  e.isScreen = true;
  e.name = std::move(screenName);
  dispatch(std::move(e));
}

void AnalyticsService::beginFrame(engine::Engine& engine) {
  for (auto& s : m_sinks) s->poll(engine.time().unscaledTime());
}

void AnalyticsService::flush() {
  for (auto& s : m_sinks) s->flush();
}

void AnalyticsService::dispatch(AnalyticsEvent e) {
  for (auto& s : m_sinks) s->send(e);
  m_sent.push_back(std::move(e));
}

} // namespace services
