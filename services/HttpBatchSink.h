#pragma once
// Posts analytics events in batches (a JSON array of event lines) to a
// collector. Sending never blocks the frame and is never retried: a failed
// batch is logged and dropped, so nothing piles up while the collector is away.
#include "services/AnalyticsService.h"

#include <string>
#include <vector>

namespace engine {
class HttpClient;
}

namespace services {

class HttpBatchSink : public AnalyticsSink {
public:
  /// A batch goes when it holds batchSize events, or flushSeconds after the last one went.
  HttpBatchSink(engine::HttpClient& http, std::string collectorUrl, int batchSize, double flushSeconds);
  void send(const AnalyticsEvent& event) override;
  void poll(double realSeconds) override;
  void flush() override;
  /// Events waiting for the next batch.
  size_t waiting() const { return m_batch.size(); }

private:
  engine::HttpClient& m_http;
  std::string m_url;
  size_t m_batchSize;
  double m_flushSeconds;
  double m_now = 0.0;
  double m_lastFlush = 0.0;
  std::vector<std::string> m_batch;
};

} // namespace services
