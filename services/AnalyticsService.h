#pragma once
// The analytics service: custom events and screen visits, sent to sinks.
// Sending never blocks and never fails visibly; answers are not examined.
#include "engine/core/System.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace services {

/// The standard screen-visit event and its one parameter.
inline constexpr const char* kScreenVisitEvent = "screen_visit";
inline constexpr const char* kScreenNameParam = "screen_name";

struct AnalyticsEvent {
  bool isScreen = false;
  std::string name;                          // event name, or the screen's name
  std::map<std::string, std::string> params; // custom events only
  /// One JSON line: {"event":"NAME","params":{...}}; a screen visit is
  /// {"event":"screen_visit","params":{"screen_name":"NAME"}}.
  std::string toJson() const;
};

class AnalyticsSink {
public:
  virtual ~AnalyticsSink() = default;
  virtual void send(const AnalyticsEvent& event) = 0;
  /// Called at the start of every frame with the run's real time in seconds (batching sinks flush here).
  virtual void poll(double /*realSeconds*/) {}
  /// Sends what the sink holds now (the application is going to the background).
  virtual void flush() {}
};

/// Appends each event as a JSON line to a local file.
class JsonLinesSink : public AnalyticsSink {
public:
  explicit JsonLinesSink(std::string path) : m_path(std::move(path)) {}
  void send(const AnalyticsEvent& event) override;

private:
  std::string m_path;
};

class AnalyticsService : public engine::System {
public:
  void addSink(std::unique_ptr<AnalyticsSink> sink) { m_sinks.push_back(std::move(sink)); }
  void logEvent(std::string name, std::map<std::string, std::string> params);
  void logScreen(std::string screenName);
  /// Every event sent since start, in order (the console's `events`).
  const std::vector<AnalyticsEvent>& sent() const { return m_sent; }
  /// Lets the sinks flush what they hold.
  void beginFrame(engine::Engine& engine) override;
  /// Every sink sends what it holds now.
  void flush();

private:
  void dispatch(AnalyticsEvent e);
  std::vector<std::unique_ptr<AnalyticsSink>> m_sinks;
  std::vector<AnalyticsEvent> m_sent;
};

} // namespace services
