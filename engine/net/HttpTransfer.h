#pragma once
// A handle on one transfer in flight. It is filled on the main thread at the
// start of a frame; letting go of an unfinished handle cancels the transfer,
// so a stopped sequence leaves nothing running behind it.
#include "engine/net/HttpResponse.h"

#include <atomic>
#include <memory>
#include <string>

namespace engine {

namespace detail {
struct HttpJob {
  enum class Kind { Text, Image, Post };
  Kind kind = Kind::Text;
  std::string url;
  std::string postBody;
  std::string contentType;
  std::size_t maxBody = 0; // a tighter body cap than the client's; 0: the client's
  std::atomic<bool> cancelled{false};
  // Main thread only, from delivery on.
  bool done = false;
  HttpResponse response;
};
} // namespace detail

class HttpTransfer {
public:
  HttpTransfer() = default;
  explicit HttpTransfer(std::shared_ptr<detail::HttpJob> job) : m_job(std::move(job)) {}
  HttpTransfer(HttpTransfer&&) noexcept = default;
  HttpTransfer& operator=(HttpTransfer&& other) noexcept {
    if (this != &other) {
      cancel();
      m_job = std::move(other.m_job);
    }
    return *this;
  }
  HttpTransfer(const HttpTransfer&) = delete;
  HttpTransfer& operator=(const HttpTransfer&) = delete;
  ~HttpTransfer() { cancel(); }

  /// True once the response has arrived (always true for an empty handle).
  bool done() const { return !m_job || m_job->done; }
  /// The response; meaningful once done().
  const HttpResponse& response() const {
    static const HttpResponse none{0, {}, "no transfer", nullptr};
    return m_job ? m_job->response : none;
  }
  /// Stops an unfinished transfer; its response is never delivered.
  void cancel() {
    if (m_job && !m_job->done) m_job->cancelled = true;
    m_job.reset();
  }
  /// Lets the transfer run to its end with nobody waiting (fire-and-forget posts).
  void detach() { m_job.reset(); }

private:
  std::shared_ptr<detail::HttpJob> m_job;
};

} // namespace engine
