/*
 * Collects events as JSON texts and posts them as one array when the batch is full, the interval
 * has passed or flush() is called; poll() supplies the clock that flush() stamps.
 */
#include "services/HttpBatchSink.h"

#include "engine/net/HttpClient.h"

namespace services {

HttpBatchSink::HttpBatchSink(engine::HttpClient& http, std::string collectorUrl, int batchSize, double flushSeconds)
    : m_http(http), m_url(std::move(collectorUrl)), m_batchSize(batchSize < 1 ? 1u : static_cast<size_t>(batchSize)),
      m_flushSeconds(flushSeconds) {}

void HttpBatchSink::send(const AnalyticsEvent& event) {
  m_batch.push_back(event.toJson());
  if (m_batch.size() >= m_batchSize) flush();
}

void HttpBatchSink::poll(double realSeconds) {
  m_now = realSeconds;
  // The interval runs from the last flush, not from the oldest waiting event, so after a long
  // quiet stretch a new event goes at the next poll.
  if (!m_batch.empty() && m_now - m_lastFlush >= m_flushSeconds) flush();
}

void HttpBatchSink::flush() {
  if (m_batch.empty()) return;
  std::string body = "[";
  for (size_t i = 0; i < m_batch.size(); ++i) body += (i ? "," : "") + m_batch[i];
  body += "]";
  m_batch.clear();
  m_lastFlush = m_now;
  // Nobody waits for the answer; the client logs a failure.
  m_http.post(m_url, std::move(body), "application/json").detach();
}

} // namespace services
