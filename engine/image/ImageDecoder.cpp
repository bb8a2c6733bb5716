#include "engine/image/ImageDecoder.h"

#include <stb/stb_image.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <fmt/format.h>
#include <memory>

namespace engine {
namespace {

constexpr std::uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

std::uint32_t readBigEndian32(const std::uint8_t* p) {
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

// The decoder happily shows whatever rows arrived before the data ran out;
// a poster cut short by a dropped connection must be refused instead, so the
// chunk layout is walked up to its end marker first.
std::string checkPngComplete(const std::uint8_t* data, std::size_t size) {
  std::size_t pos = sizeof kPngSignature;
  bool first = true;
  while (size - pos >= 12) {
    const std::uint32_t length = readBigEndian32(data + pos);
    if (length > 0x7fffffffu || length > size - pos - 12) return "truncated PNG (chunk runs past the end)";
    const bool isHeader = std::memcmp(data + pos + 4, "IHDR", 4) == 0;
    if (first && !isHeader) return "malformed PNG (no header chunk)";
    if (std::memcmp(data + pos + 4, "IEND", 4) == 0) return {};
    pos += 12 + length;
    first = false;
  }
  return "truncated PNG (no end chunk)";
}

// Entropy-coded JPEG data never holds the end-of-image marker (0xFF bytes are
// stuffed), so its absence near the end means the file was cut.
std::string checkJpegComplete(const std::uint8_t* data, std::size_t size) {
  const std::size_t window = std::min<std::size_t>(size, 1024);
  for (std::size_t i = size - window; i + 1 < size; ++i)
    if (data[i] == 0xFF && data[i + 1] == 0xD9) return {};
  return "truncated JPEG (no end marker)";
}

struct StbFree {
  void operator()(stbi_uc* p) const { stbi_image_free(p); }
};

} // namespace

ImageFormat sniffImageFormat(const std::uint8_t* data, std::size_t size) {
  if (!data) return ImageFormat::Unknown;
  if (size >= sizeof kPngSignature && std::memcmp(data, kPngSignature, sizeof kPngSignature) == 0)
    return ImageFormat::Png;
  if (size >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF) return ImageFormat::Jpeg;
  return ImageFormat::Unknown;
}

ImageDecodeResult decodeImage(const std::uint8_t* data, std::size_t size, const ImageLimits& limits) {
  ImageDecodeResult result;
  const ImageFormat format = sniffImageFormat(data, size);
  if (format == ImageFormat::Unknown) {
    result.error = "not a PNG or JPEG picture";
    return result;
  }
  if (size > static_cast<std::size_t>(INT_MAX)) {
    result.error = "picture file too large";
    return result;
  }
  result.error = format == ImageFormat::Png ? checkPngComplete(data, size) : checkJpegComplete(data, size);
  if (!result.error.empty()) return result;

  const int length = static_cast<int>(size);
  int w = 0, h = 0, channels = 0;
  if (format == ImageFormat::Png) {
    // Read the size ourselves: the decoder gives up on huge headers with a vague reason.
    const std::uint32_t pw = readBigEndian32(data + 16), ph = readBigEndian32(data + 20);
    if (pw > static_cast<std::uint32_t>(limits.maxSide) || ph > static_cast<std::uint32_t>(limits.maxSide) ||
        static_cast<long long>(pw) * ph > limits.maxPixels) {
      result.error = fmt::format("picture of {} x {} pixels is over the limit", pw, ph);
      return result;
    }
  }
  if (!stbi_info_from_memory(data, length, &w, &h, &channels) || w <= 0 || h <= 0) {
    result.error = fmt::format("unreadable picture header ({})", stbi_failure_reason() ? stbi_failure_reason() : "?");
    return result;
  }
  if (w > limits.maxSide || h > limits.maxSide || static_cast<long long>(w) * h > limits.maxPixels) {
    result.error = fmt::format("picture of {} x {} pixels is over the limit", w, h);
    return result;
  }
  std::unique_ptr<stbi_uc, StbFree> pixels(stbi_load_from_memory(data, length, &w, &h, &channels, 4));
  if (!pixels) {
    result.error = fmt::format("cannot decode picture ({})", stbi_failure_reason() ? stbi_failure_reason() : "?");
    return result;
  }
  ImageData image;
  image.width = w;
  image.height = h;
  const std::size_t bytes = static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4;
  image.rgba.assign(pixels.get(), pixels.get() + bytes);
  result.image = std::move(image);
  result.error.clear();
  return result;
}

} // namespace engine
