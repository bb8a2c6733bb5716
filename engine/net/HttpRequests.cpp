// The requests a client offers, whichever way it reaches the network
// (libcurl on a worker thread, or the browser's fetch).
#include "engine/net/HttpClient.h"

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

} // namespace engine
