#include "engine/net/HttpClient.h"

#include <limits>

#include "engine/core/Log.h"

#include <curl/curl.h>

#include <atomic>
#include <cctype>
#include <chrono>
#include <mutex>
#include <string_view>

namespace engine {
namespace {

void initCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// One transfer as the worker sees it.
struct Active {
  std::shared_ptr<detail::HttpJob> job;
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  std::string body;
  std::size_t cap = 0;
  bool overCap = false;
  char errorText[CURL_ERROR_SIZE] = {};
};

bool startsWithNoCase(const std::string& s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
  return true;
}

size_t writeBody(char* data, size_t size, size_t count, void* user) {
  auto* a = static_cast<Active*>(user);
  const size_t n = size * count;
  // The size option does not stop a body sent without a length: count here too.
  if (a->body.size() + n > a->cap) {
    a->overCap = true;
    return 0;
  }
  a->body.append(data, n);
  return n;
}

} // namespace

struct HttpClient::Worker {
  CURLM* multi = nullptr;
  std::thread thread;
  std::mutex mutex;
  std::condition_variable completed;
  std::deque<std::shared_ptr<detail::HttpJob>> incoming;
  std::deque<Completion> done;
  std::atomic<bool> stop{false};
  HttpSettings settings;
  ImageLimits imageLimits;
  std::vector<std::unique_ptr<Active>> active;

  void run();
  void startTransfer(std::shared_ptr<detail::HttpJob> job);
  HttpResponse finish(Active& a, CURLcode code);
  void release(Active& a) {
    curl_multi_remove_handle(multi, a.easy);
    curl_easy_cleanup(a.easy);
    curl_slist_free_all(a.headers);
  }
  void complete(std::shared_ptr<detail::HttpJob> job, HttpResponse r) {
    {
      std::lock_guard lock(mutex);
      done.push_back({std::move(job), std::move(r)});
    }
    completed.notify_all();
  }
};

void HttpClient::Worker::startTransfer(std::shared_ptr<detail::HttpJob> job) {
  if (job->url.empty()) {
    complete(std::move(job), HttpResponse{0, {}, "empty address", nullptr});
    return;
  }
  auto a = std::make_unique<Active>();
  a->job = std::move(job);
  a->cap = a->job->maxBody && a->job->maxBody < settings.maxBodyBytes ? a->job->maxBody : settings.maxBodyBytes;
  a->easy = curl_easy_init();
  if (!a->easy) {
    complete(std::move(a->job), HttpResponse{0, {}, "cannot create a transfer", nullptr});
    return;
  }
  CURL* e = a->easy;
  curl_easy_setopt(e, CURLOPT_URL, a->job->url.c_str());
  curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
  // A secure address may only be redirected to secure ones: no quiet downgrade to plain http.
  const bool secure = startsWithNoCase(a->job->url, "https://");
  curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, secure ? "https" : "http,https");
  curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(e, CURLOPT_MAXREDIRS, settings.maxRedirects);
  curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, settings.connectTimeoutMs);
  curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, settings.totalTimeoutMs);
  curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(a->cap));
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!settings.caFile.empty()) curl_easy_setopt(e, CURLOPT_CAINFO, settings.caFile.c_str());
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(e, CURLOPT_USERAGENT, "parking/1");
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, writeBody);
  curl_easy_setopt(e, CURLOPT_WRITEDATA, a.get());
  curl_easy_setopt(e, CURLOPT_ERRORBUFFER, a->errorText);
  curl_easy_setopt(e, CURLOPT_PRIVATE, a.get());
  if (a->job->kind == detail::HttpJob::Kind::Post) {
    a->headers = curl_slist_append(nullptr, ("Content-Type: " + a->job->contentType).c_str());
    curl_easy_setopt(e, CURLOPT_HTTPHEADER, a->headers);
    curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(a->job->postBody.size()));
    curl_easy_setopt(e, CURLOPT_POSTFIELDS, a->job->postBody.c_str());
  }
  curl_multi_add_handle(multi, e);
  active.push_back(std::move(a));
}

HttpResponse HttpClient::Worker::finish(Active& a, CURLcode code) {
  HttpResponse r;
  curl_easy_getinfo(a.easy, CURLINFO_RESPONSE_CODE, &r.status);
  if (a.overCap || code == CURLE_FILESIZE_EXCEEDED) {
    r.error = "response body over " + std::to_string(a.cap) + " bytes";
  } else if (code != CURLE_OK) {
    r.error = curl_easy_strerror(code);
    if (a.errorText[0]) r.error += std::string(": ") + a.errorText;
  } else if (r.status >= 400) {
    r.error = "HTTP status " + std::to_string(r.status);
  }
  if (!r.error.empty()) return r;
  r.body = std::move(a.body);
  if (a.job->kind == detail::HttpJob::Kind::Image) {
    auto decoded = decodeImage(reinterpret_cast<const std::uint8_t*>(r.body.data()), r.body.size(), imageLimits);
    if (!decoded.image)
      r.error = "picture refused: " + decoded.error;
    else
      r.image = std::make_shared<const ImageData>(std::move(*decoded.image));
  }
  return r;
}

void HttpClient::Worker::run() {
  while (!stop) {
    std::deque<std::shared_ptr<detail::HttpJob>> jobs;
    {
      std::lock_guard lock(mutex);
      jobs.swap(incoming);
    }
    for (auto& j : jobs)
      if (!j->cancelled) startTransfer(std::move(j));

    int running = 0;
    curl_multi_perform(multi, &running);
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
      if (msg->msg != CURLMSG_DONE) continue;
      Active* a = nullptr;
      curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &a);
      const CURLcode code = msg->data.result;
      HttpResponse r = finish(*a, code);
      auto job = a->job;
      release(*a);
      std::erase_if(active, [a](const auto& p) { return p.get() == a; });
      if (!job->cancelled) complete(std::move(job), std::move(r));
    }
    // Transfers whose handle was let go: stop them now, deliver nothing.
    std::erase_if(active, [this](const std::unique_ptr<Active>& p) {
      if (!p->job->cancelled) return false;
      release(*p);
      return true;
    });
    curl_multi_poll(multi, nullptr, 0, 50, nullptr);
  }
  for (auto& a : active) release(*a);
  active.clear();
}

HttpClient::HttpClient(HttpSettings settings, ImageLimits imageLimits)
    : m_settings(std::move(settings)), m_imageLimits(imageLimits), m_worker(std::make_unique<Worker>()) {
  initCurlOnce();
  m_worker->settings = m_settings;
  m_worker->imageLimits = m_imageLimits;
  m_worker->multi = curl_multi_init();
  m_worker->thread = std::thread([w = m_worker.get()] { w->run(); });
}

HttpClient::~HttpClient() {
  m_worker->stop = true;
  curl_multi_wakeup(m_worker->multi);
  m_worker->thread.join();
  curl_multi_cleanup(m_worker->multi);
}

HttpTransfer HttpClient::submit(std::shared_ptr<detail::HttpJob> job) {
  {
    std::lock_guard lock(m_worker->mutex);
    m_worker->incoming.push_back(job);
  }
  curl_multi_wakeup(m_worker->multi);
  std::erase_if(m_inFlight, [](const auto& w) { return w.expired(); });
  m_inFlight.push_back(job);
  return HttpTransfer(std::move(job));
}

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

HttpTransfer HttpClient::post(const std::string& url, std::string body, std::string contentType) {
  auto job = std::make_shared<detail::HttpJob>();
  job->kind = detail::HttpJob::Kind::Post;
  job->url = url;
  job->postBody = std::move(body);
  job->contentType = std::move(contentType);
  return submit(std::move(job));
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

std::size_t HttpClient::pendingCount() const {
  std::size_t n = 0;
  for (const auto& w : m_inFlight)
    if (auto j = w.lock(); j && !j->done && !j->cancelled) ++n;
  return n;
}

void HttpClient::deliver() {
  std::deque<Completion> finished;
  {
    std::lock_guard lock(m_worker->mutex);
    finished.swap(m_worker->done);
  }
  for (auto& c : finished) {
    if (c.job->cancelled) continue;
    if (c.job->kind == detail::HttpJob::Kind::Post && !c.response.ok())
      logWarn("http: post to {} failed: {}", addressForLog(c.job->url), c.response.error);
    c.job->response = std::move(c.response);
    c.job->done = true;
  }
}

void HttpClient::beginFrame(Engine&) { deliver(); }

void HttpClient::deliverWaiting(double seconds) {
  {
    std::unique_lock lock(m_worker->mutex);
    m_worker->completed.wait_for(lock, std::chrono::duration<double>(seconds),
                                 [this] { return !m_worker->done.empty(); });
  }
  deliver();
}

double HttpClient::secondsUntilNeeded(const Engine&) const {
  // Only a transfer still under way needs polling: finished ones stay listed until the next request.
  return pendingCount() == 0 ? std::numeric_limits<double>::infinity() : 0.05;
}

} // namespace engine
