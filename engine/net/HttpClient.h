#pragma once
// HTTP GET of a text or a picture, and fire-and-forget POSTs, on libcurl.
// Transfers run on one worker thread (a new TLS connection can spend tens of
// milliseconds inside curl); results are handed to the main thread at the
// start of the next frame, so the frame loop never waits on the network.
// Only http and https are spoken; TLS peers are verified; every transfer is
// bounded by the settings. Nothing is retried.
#include "engine/core/System.h"
#include "engine/image/ImageDecoder.h"
#include "engine/net/HttpSettings.h"
#include "engine/net/HttpTransfer.h"

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace engine {

class HttpClient : public System {
public:
  explicit HttpClient(HttpSettings settings = {}, ImageLimits imageLimits = {});
  ~HttpClient() override;
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  /// GET of a text body; maxBodyBytes (when not 0) tightens the body cap for this transfer.
  HttpTransfer getText(const std::string& url, std::size_t maxBodyBytes = 0);
  /// GET of a PNG or JPEG picture, decoded off the main thread; a body that
  /// is no acceptable picture ends the transfer with an error.
  HttpTransfer getImage(const std::string& url);
  /// POST of a body; answers are only logged when they fail.
  HttpTransfer post(const std::string& url, std::string body, std::string contentType);

  /// The address as the log may show it: scheme, host and path only; a
  /// user name, password, query or fragment (where tokens travel) is cut.
  static std::string addressForLog(std::string_view url);

  /// Transfers started and not yet handed back (or cancelled).
  std::size_t pendingCount() const;
  const HttpSettings& settings() const { return m_settings; }

  /// Hands finished transfers to their handles.
  void beginFrame(Engine&) override;
  /// While transfers are out, results are looked for a few times a second.
  double secondsUntilNeeded(const Engine&) const override;
  /// Waits up to seconds of real time for a result and hands it over (tools and tests only).
  void deliverWaiting(double seconds);

private:
  struct Completion {
    std::shared_ptr<detail::HttpJob> job;
    HttpResponse response;
  };
  struct Worker;

  // Shared by both ways to the network (HttpRequests.cpp): keeps the job
  // among those in flight and starts it.
  HttpTransfer submit(std::shared_ptr<detail::HttpJob> job);
  // Hands what has finished to its handles, on the main thread.
  void deliver();
  // Each way's own part: sends the job off (an empty address is answered at
  // once, without the network), and takes the transfers finished so far.
  void start(const std::shared_ptr<detail::HttpJob>& job);
  std::deque<Completion> takeFinished();

  HttpSettings m_settings;
  ImageLimits m_imageLimits;
  std::unique_ptr<Worker> m_worker;
  std::vector<std::weak_ptr<detail::HttpJob>> m_inFlight; // main thread only
};

} // namespace engine
