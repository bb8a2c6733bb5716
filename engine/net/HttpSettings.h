#pragma once
// Limits every HTTP transfer of the game obeys. Bodies come from servers we
// do not control, so every transfer is bounded in time and size.
#include <cstddef>
#include <string>

namespace engine {

struct HttpSettings {
  long connectTimeoutMs = 5000;                // milliseconds to establish the connection
  long totalTimeoutMs = 15000;                 // milliseconds for the whole transfer
  std::size_t maxBodyBytes = 4u * 1024 * 1024; // bytes of response body kept at most
  long maxRedirects = 3;                       // redirects followed before giving up
  std::string caFile;                          // certificates to trust instead of the system's (tests); "" system
  std::string library = "libcurl.so.4";        // the libcurl opened on the first transfer
};

} // namespace engine
