#pragma once
// The outcome of one HTTP transfer, as the main thread sees it.
#include "engine/image/ImageData.h"

#include <memory>
#include <string>

namespace engine {

struct HttpResponse {
  long status = 0;   // HTTP status of the last answer; 0 when none came
  std::string body;  // response body (at most the body cap)
  std::string error; // empty on success; otherwise why it failed, for the log
  /// The decoded picture, for image transfers that succeeded.
  std::shared_ptr<const ImageData> image;

  bool ok() const { return error.empty(); }
};

} // namespace engine
