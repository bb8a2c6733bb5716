// libFuzzer target: poster bytes, as any server might send them.
#include "engine/image/ImageDecoder.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  engine::ImageLimits limits;
  limits.maxPixels = 1024 * 1024; // keeps each run quick; the checks are the same at any limit
  const auto r = engine::decodeImage(data, size, limits);
  if (r.image) {
    const auto& img = *r.image;
    if (img.width <= 0 || img.height <= 0 || static_cast<long long>(img.width) * img.height > limits.maxPixels)
      __builtin_trap();
    if (img.rgba.size() != static_cast<std::size_t>(img.width) * static_cast<std::size_t>(img.height) * 4)
      __builtin_trap();
  } else if (r.error.empty()) {
    __builtin_trap(); // a refusal always says why
  }
  return 0;
}
