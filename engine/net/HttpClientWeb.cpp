// The browser build's transfers: the page's own fetch, which runs beside the
// one thread and calls back between frames. Results wait in a queue that
// outlives the client, so a fetch finishing after it is gone lands nowhere.
#include "engine/net/HttpClient.h"

#include <emscripten/fetch.h>

#include <cstring>

namespace engine {

struct HttpClient::Worker {
  using Queue = std::deque<Completion>;
  std::shared_ptr<Queue> done = std::make_shared<Queue>();

  // One fetch under way; owned by the fetch from start to callback.
  struct Pending {
    std::shared_ptr<detail::HttpJob> job;
    std::shared_ptr<Queue> queue;
    std::size_t cap = 0;
    ImageLimits imageLimits;
    std::string contentType;
  };

  static void finished(emscripten_fetch_t* fetch) {
    std::unique_ptr<Pending> p(static_cast<Pending*>(fetch->userData));
    HttpResponse r;
    r.status = fetch->status;
    if (fetch->numBytes > p->cap) {
      r.error = "response body over " + std::to_string(p->cap) + " bytes";
    } else if (fetch->status == 0) {
      r.error = "no answer (offline, refused or not allowed across origins)";
    } else if (fetch->status >= 400) {
      r.error = "HTTP status " + std::to_string(fetch->status);
    } else {
      r.body.assign(fetch->data, static_cast<std::size_t>(fetch->numBytes));
      if (p->job->kind == detail::HttpJob::Kind::Image) {
        auto decoded =
            decodeImage(reinterpret_cast<const std::uint8_t*>(r.body.data()), r.body.size(), p->imageLimits);
        if (!decoded.image)
          r.error = "picture refused: " + decoded.error;
        else
          r.image = std::make_shared<const ImageData>(std::move(*decoded.image));
      }
    }
    emscripten_fetch_close(fetch);
    if (!p->job->cancelled) p->queue->push_back({std::move(p->job), std::move(r)});
  }
};

HttpClient::HttpClient(HttpSettings settings, ImageLimits imageLimits)
    : m_settings(std::move(settings)), m_imageLimits(imageLimits), m_worker(std::make_unique<Worker>()) {}

HttpClient::~HttpClient() = default;

void HttpClient::start(const std::shared_ptr<detail::HttpJob>& job) {
  if (job->url.empty()) {
    m_worker->done->push_back({job, HttpResponse{0, {}, "empty address", nullptr}});
  } else {
    auto p = std::make_unique<Worker::Pending>();
    p->job = job;
    p->queue = m_worker->done;
    p->cap = job->maxBody && job->maxBody < m_settings.maxBodyBytes ? job->maxBody : m_settings.maxBodyBytes;
    p->imageLimits = m_imageLimits;
    p->contentType = job->contentType;
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    const bool post = job->kind == detail::HttpJob::Kind::Post;
    std::strcpy(attr.requestMethod, post ? "POST" : "GET");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.timeoutMSecs = static_cast<unsigned long>(m_settings.totalTimeoutMs);
    attr.onsuccess = Worker::finished;
    attr.onerror = Worker::finished;
    const char* headers[] = {"Content-Type", p->contentType.c_str(), nullptr};
    if (post) {
      attr.requestHeaders = headers;
      attr.requestData = job->postBody.data();
      attr.requestDataSize = job->postBody.size();
    }
    attr.userData = p.release();
    emscripten_fetch(&attr, job->url.c_str());
  }
}

std::deque<HttpClient::Completion> HttpClient::takeFinished() {
  Worker::Queue finished;
  finished.swap(*m_worker->done);
  return finished;
}

// A page cannot wait: what has arrived is handed over.
void HttpClient::deliverWaiting(double) { deliver(); }

} // namespace engine
