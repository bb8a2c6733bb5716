/*
 * Runs HTTP transfers through one libcurl multi handle on a worker thread. start() puts a job into
 * incoming and launches the thread at the first non-empty address; the worker swaps that queue
 * out, drives the transfers and pushes outcomes into done, which takeFinished() empties. One mutex
 * guards both queues and the setting of curl and multi, while active belongs to the worker alone.
 * Shutdown has a fixed order: stop, wake, join, then cleanup of the multi handle.
 */
#include "engine/net/HttpClient.h"

#include "engine/core/Log.h"
#include "engine/net/CurlLibrary.h"

#include <atomic>
#include <cctype>
#include <chrono>
#include <mutex>
#include <string_view>

namespace engine {
namespace {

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

// Returning fewer bytes than offered makes curl abort the transfer. With a cap of 100 and 90 bytes
// stored, a chunk of 20 is dropped whole; a chunk of 10 still fits.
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

// The worker thread starts with the first transfer; it opens libcurl there,
// so neither the start of the game nor a frame waits for the library.
struct HttpClient::Worker {
  const CurlApi* curl = nullptr; // set with multi, under the mutex, by the worker
  CURLM* multi = nullptr;
  std::thread thread;
  std::mutex mutex;
  std::condition_variable completed;
  std::condition_variable wake; // new jobs or stop, while there is no transfer queue to wake
  std::deque<std::shared_ptr<detail::HttpJob>> incoming;
  std::deque<Completion> done;
  std::atomic<bool> stop{false};
  HttpSettings settings;
  ImageLimits imageLimits;
  // Held by pointer because curl keeps the address of the Active and its error buffer, which must
  // not move when the vector grows.
  std::vector<std::unique_ptr<Active>> active;

  void run();
  void transfer();
  void failAll(const std::string& error);
  void startTransfer(std::shared_ptr<detail::HttpJob> job);
  HttpResponse finish(Active& a, CURLcode code);
  // The easy handle leaves the multi handle before it is destroyed, and the header list is freed
  // last because the easy handle refers to it.
  void release(Active& a) {
    curl->multiRemoveHandle(multi, a.easy);
    curl->easyCleanup(a.easy);
    curl->slistFreeAll(a.headers);
  }
  void complete(std::shared_ptr<detail::HttpJob> job, HttpResponse r) {
    {
      std::lock_guard lock(mutex);
      done.push_back({std::move(job), std::move(r)});
    }
    completed.notify_all();
  }
  // Wakes the worker wherever it waits (call with the mutex held).
  void nudge() {
    // multi is null until the library is open; a job queued before then is picked up by the first
    // pass of transfer().
    if (multi) curl->multiWakeup(multi);
    wake.notify_all();
  }
};

void HttpClient::Worker::startTransfer(std::shared_ptr<detail::HttpJob> job) {
  auto a = std::make_unique<Active>();
  a->job = std::move(job);
  // The smaller cap wins: a job asking for 1000 under a 4 MiB limit gets 1000, while 0 or anything
  // larger gets 4 MiB.
  a->cap = a->job->maxBody && a->job->maxBody < settings.maxBodyBytes ? a->job->maxBody : settings.maxBodyBytes;
  a->easy = curl->easyInit();
  if (!a->easy) {
    complete(std::move(a->job), HttpResponse{0, {}, "cannot create a transfer", nullptr});
    return;
  }
  CURL* e = a->easy;
  const auto set = curl->easySetopt;
  set(e, CURLOPT_URL, a->job->url.c_str());
  set(e, CURLOPT_PROTOCOLS_STR, "http,https");
  // A secure address may only be redirected to secure ones: no quiet downgrade to plain http.
  const bool secure = startsWithNoCase(a->job->url, "https://");
  set(e, CURLOPT_REDIR_PROTOCOLS_STR, secure ? "https" : "http,https");
  set(e, CURLOPT_FOLLOWLOCATION, 1L);
  set(e, CURLOPT_MAXREDIRS, settings.maxRedirects);
  set(e, CURLOPT_CONNECTTIMEOUT_MS, settings.connectTimeoutMs);
  set(e, CURLOPT_TIMEOUT_MS, settings.totalTimeoutMs);
  set(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(a->cap));
  set(e, CURLOPT_SSL_VERIFYPEER, 1L);
  set(e, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!settings.caFile.empty()) set(e, CURLOPT_CAINFO, settings.caFile.c_str());
  set(e, CURLOPT_NOSIGNAL, 1L);
  set(e, CURLOPT_USERAGENT, "parking/1");
  set(e, CURLOPT_WRITEFUNCTION, writeBody);
  set(e, CURLOPT_WRITEDATA, a.get());
  set(e, CURLOPT_ERRORBUFFER, a->errorText);
  set(e, CURLOPT_PRIVATE, a.get());
  if (a->job->kind == detail::HttpJob::Kind::Post) {
    // curl copies the header string but not the post body, so the job must stay alive and its body
    // unchanged until release(). The explicit size lets a body contain zero bytes.
    a->headers = curl->slistAppend(nullptr, ("Content-Type: " + a->job->contentType).c_str());
    set(e, CURLOPT_HTTPHEADER, a->headers);
    set(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(a->job->postBody.size()));
    set(e, CURLOPT_POSTFIELDS, a->job->postBody.c_str());
  }
  curl->multiAddHandle(multi, e);
  active.push_back(std::move(a));
}

// overCap is tested first because an aborted write otherwise shows up as a plain write error.
// Failures return before the body is moved, so a 404 keeps its status but delivers no text; a
// refused picture still carries its raw bytes.
HttpResponse HttpClient::Worker::finish(Active& a, CURLcode code) {
  HttpResponse r;
  curl->easyGetinfo(a.easy, CURLINFO_RESPONSE_CODE, &r.status);
  if (a.overCap || code == CURLE_FILESIZE_EXCEEDED) {
    r.error = "response body over " + std::to_string(a.cap) + " bytes";
  } else if (code != CURLE_OK) {
    r.error = curl->easyStrerror(code);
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
  std::string error;
  // Opened without the mutex held, so start() on the main thread is not blocked while the library
  // loads.
  const CurlApi* api = openCurl(settings.library, error);
  CURLM* queue = api ? api->multiInit() : nullptr;
  if (api && !queue) error = "cannot create the transfer queue";
  if (!queue) {
    failAll(error);
    return;
  }
  {
    std::lock_guard lock(mutex);
    curl = api;
    multi = queue;
  }
  transfer();
}

// Keeps the thread alive to answer later jobs with the same error until stop is set. It pushes to
// done directly because complete() would lock the mutex already held here.
void HttpClient::Worker::failAll(const std::string& error) {
  logWarn("http: {}; every transfer of this run fails", error);
  std::unique_lock lock(mutex);
  while (!stop) {
    wake.wait(lock, [this] { return stop || !incoming.empty(); });
    while (!incoming.empty()) {
      auto job = std::move(incoming.front());
      incoming.pop_front();
      if (!job->cancelled) done.push_back({std::move(job), HttpResponse{0, {}, error, nullptr}});
    }
    completed.notify_all();
  }
}

void HttpClient::Worker::transfer() {
  while (!stop) {
    std::deque<std::shared_ptr<detail::HttpJob>> jobs;
    {
      std::lock_guard lock(mutex);
      jobs.swap(incoming);
    }
    for (auto& j : jobs)
      if (!j->cancelled) startTransfer(std::move(j));

    int running = 0;
    curl->multiPerform(multi, &running);
    int left = 0;
    while (CURLMsg* msg = curl->multiInfoRead(multi, &left)) {
      if (msg->msg != CURLMSG_DONE) continue;
      Active* a = nullptr;
      curl->easyGetinfo(msg->easy_handle, CURLINFO_PRIVATE, &a);
      // Copied out now, since msg is no longer valid once release() removes the easy handle.
      const CURLcode code = msg->data.result;
      HttpResponse r = finish(*a, code);
      // Keeps the job alive past the erase below, which destroys the Active that held it.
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
    // Returns early on socket activity or a wakeup; the 50 ms limit bounds how long a
    // cancellation, which wakes nobody, goes unnoticed.
    curl->multiPoll(multi, nullptr, 0, 50, nullptr);
  }
  // Transfers still open at shutdown end without a completion, and their handles must be gone
  // before the destructor cleans up multi.
  for (auto& a : active) release(*a);
  active.clear();
}

HttpClient::HttpClient(HttpSettings settings, ImageLimits imageLimits)
    : m_settings(std::move(settings)), m_imageLimits(imageLimits), m_worker(std::make_unique<Worker>()) {
  m_worker->settings = m_settings;
  m_worker->imageLimits = m_imageLimits;
}

HttpClient::~HttpClient() {
  if (m_worker->thread.joinable()) {
    {
      std::lock_guard lock(m_worker->mutex);
      // Set under the mutex so that failAll() cannot miss it between testing its condition and
      // going to sleep.
      m_worker->stop = true;
      m_worker->nudge();
    }
    m_worker->thread.join();
  }
  if (m_worker->multi) m_worker->curl->multiCleanup(m_worker->multi);
}

void HttpClient::start(const std::shared_ptr<detail::HttpJob>& job) {
  {
    std::lock_guard lock(m_worker->mutex);
    if (job->url.empty()) {
      // Refused here, so a run whose addresses are all unset never opens the network library.
      m_worker->done.push_back({job, HttpResponse{0, {}, "empty address", nullptr}});
    } else {
      m_worker->incoming.push_back(job);
      m_worker->nudge();
    }
  }
  if (!job->url.empty() && !m_worker->thread.joinable())
    m_worker->thread = std::thread([w = m_worker.get()] { w->run(); });
}

std::deque<HttpClient::Completion> HttpClient::takeFinished() {
  std::deque<Completion> finished;
  std::lock_guard lock(m_worker->mutex);
  finished.swap(m_worker->done);
  return finished;
}

// Returns as soon as anything is in done. The lock is dropped before deliver(), because
// takeFinished() takes the same mutex.
void HttpClient::deliverWaiting(double seconds) {
  {
    std::unique_lock lock(m_worker->mutex);
    m_worker->completed.wait_for(lock, std::chrono::duration<double>(seconds),
                                 [this] { return !m_worker->done.empty(); });
  }
  deliver();
}

} // namespace engine
