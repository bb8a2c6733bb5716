#pragma once
// Decoding of untrusted PNG and JPEG bytes (downloaded posters). Anything
// that is not one of the two, is cut short, or would decode to more pixels
// than the limit is refused with a reason instead of being half-decoded.
#include "engine/image/ImageData.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace engine {

struct ImageLimits {
  long long maxPixels = 4096LL * 4096; // width x height at most
  int maxSide = 8192;                  // pixels along either side at most
  int maxJpegScans = 100;              // progressive passes at most: each one re-decodes the whole picture
};

enum class ImageFormat { Unknown, Png, Jpeg };

struct ImageDecodeResult {
  std::optional<ImageData> image; // set on success
  std::string error;              // why it was refused, otherwise empty
};

/// Which of the two formats the bytes claim to be, from their signature.
ImageFormat sniffImageFormat(const std::uint8_t* data, std::size_t size);
/// Decodes PNG or JPEG bytes into RGBA8.
ImageDecodeResult decodeImage(const std::uint8_t* data, std::size_t size, const ImageLimits& limits = {});

} // namespace engine
