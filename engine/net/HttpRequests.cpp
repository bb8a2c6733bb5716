// The requests a client offers and the hand-over of their results,
// whichever way it reaches the network (libcurl on a worker thread, or the
// browser's fetch).
#include "engine/core/Log.h"
#include "engine/net/HttpClient.h"

#include <limits>

namespace engine {

HttpTransfer HttpClient::getText(const std::string& url, std::size_t maxBodyBytes) {
  auto job = std::make_shared<detail::HttpJob>();
  job->url = url;
  job->maxBody = maxBodyBytes;
  return submit(std::move(job));
}

HttpTransfer HttpClient::getImage(const std::string& url) {
  auto job = std::make_shared<detail::HttpJob>();
  job->kind = detail::HttpJob::Kind::Image;
  job->url = url;
  return submit(std::move(job));
}

// The returned handle cancels the post when destroyed, so a caller that does not keep it must call
// detach().
HttpTransfer HttpClient::post(const std::string& url, std::string body, std::string contentType) {
  auto job = std::make_shared<detail::HttpJob>();
  job->kind = detail::HttpJob::Kind::Post;
  job->url = url;
  job->postBody = std::move(body);
  job->contentType = std::move(contentType);
  return submit(std::move(job));
}

// The list holds weak references, so it does not prolong a job's life; expired entries are pruned
// at each new request. Even an immediately refused job reaches its handle through deliver().
HttpTransfer HttpClient::submit(std::shared_ptr<detail::HttpJob> job) {
  start(job);
  std::erase_if(m_inFlight, [](const auto& w) { return w.expired(); });
  m_inFlight.push_back(job);
  return HttpTransfer(std::move(job));
}

// A detached job still counts while the transfer side holds it, until its result is delivered.
std::size_t HttpClient::pendingCount() const {
  std::size_t n = 0;
  for (const auto& w : m_inFlight)
    if (auto j = w.lock(); j && !j->done && !j->cancelled) ++n;
  return n;
}

void HttpClient::deliver() {
  for (auto& c : takeFinished()) {
    // Checked again here because the handle may have been let go after the result was queued.
    if (c.job->cancelled) continue;
    if (c.job->kind == detail::HttpJob::Kind::Post && !c.response.ok())
      logWarn("http: post to {} failed: {}", addressForLog(c.job->url), c.response.error);
    c.job->response = std::move(c.response);
    c.job->done = true;
  }
}

void HttpClient::beginFrame(Engine&) { deliver(); }

double HttpClient::secondsUntilNeeded(const Engine&) const {
  // Only a transfer still under way needs polling: finished ones stay listed until the next request.
  return pendingCount() == 0 ? std::numeric_limits<double>::infinity() : 0.05;
}

std::string HttpClient::addressForLog(std::string_view url) {
  const size_t cut = url.find_first_of("?#");
  const bool trimmed = cut != std::string_view::npos;
  std::string_view rest = url.substr(0, cut);
  std::string out;
  const size_t schemeEnd = rest.find("://");
  if (schemeEnd != std::string_view::npos) {
    out = std::string(rest.substr(0, schemeEnd + 3));
    rest.remove_prefix(schemeEnd + 3);
    const size_t at = rest.find('@');
    if (at != std::string_view::npos && at < rest.find('/')) {
      out += "***@";
      rest.remove_prefix(at + 1);
    }
  }
  out += rest;
  if (trimmed) out += url[cut] == '?' ? "?***" : "#***";
  return out;
}

} // namespace engine
