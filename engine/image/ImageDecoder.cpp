#include "engine/image/ImageDecoder.h"

// libpng and libjpeg-turbo: maintained decoders, fuzzed upstream; a fuzz run
// of the header-only decoder we tried first wrote past a table on a bad JPEG.
#include <cstdio> // jpeglib.h needs FILE
#include <jpeglib.h>
#include <png.h>

#include <climits>
#include <csetjmp>
#include <cstring>
#include <fmt/format.h>
#include <memory>

namespace engine {
namespace {

constexpr std::uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

std::uint32_t readBigEndian32(const std::uint8_t* p) {
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

bool overLimits(long long w, long long h, const ImageLimits& limits) {
  return w > limits.maxSide || h > limits.maxSide || w * h > limits.maxPixels;
}

std::string overLimitText(long long w, long long h) {
  return fmt::format("picture of {} x {} pixels is over the limit", w, h);
}

// A poster cut short by a dropped connection must be refused, not shown half
// grey: the chunk layout is walked up to its end marker first.
std::string checkPngComplete(const std::uint8_t* data, std::size_t size) {
  std::size_t pos = sizeof kPngSignature;
  bool first = true;
  while (size - pos >= 12) {
    const std::uint32_t length = readBigEndian32(data + pos);
    if (length > 0x7fffffffu || length > size - pos - 12) return "truncated PNG (chunk runs past the end)";
    if (first && std::memcmp(data + pos + 4, "IHDR", 4) != 0) return "malformed PNG (no header chunk)";
    if (std::memcmp(data + pos + 4, "IEND", 4) == 0) return {};
    pos += 12 + length;
    first = false;
  }
  return "truncated PNG (no end chunk)";
}

// Entropy-coded JPEG data never holds the end-of-image marker (0xFF bytes are
// stuffed), so its absence near the end means the file was cut.
std::string checkJpegComplete(const std::uint8_t* data, std::size_t size) {
  const std::size_t window = size < 1024 ? size : 1024;
  for (std::size_t i = size - window; i + 1 < size; ++i)
    if (data[i] == 0xFF && data[i + 1] == 0xD9) return {};
  return "truncated JPEG (no end marker)";
}

ImageDecodeResult decodePng(const std::uint8_t* data, std::size_t size, const ImageLimits& limits) {
  ImageDecodeResult result;
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&png, data, size)) {
    result.error = fmt::format("cannot read PNG ({})", png.message);
    return result;
  }
  if (overLimits(png.width, png.height, limits)) {
    png_image_free(&png);
    result.error = overLimitText(png.width, png.height);
    return result;
  }
  png.format = PNG_FORMAT_RGBA;
  ImageData image;
  image.width = static_cast<int>(png.width);
  image.height = static_cast<int>(png.height);
  image.rgba.resize(PNG_IMAGE_SIZE(png));
  if (!png_image_finish_read(&png, nullptr, image.rgba.data(), 0, nullptr)) {
    result.error = fmt::format("cannot decode PNG ({})", png.message);
    png_image_free(&png);
    return result;
  }
  result.image = std::move(image);
  return result;
}

// libjpeg reports errors by calling back; we jump out of the decoder. Every
// object the jump crosses lives on the heap in this context, never in a
// local that changes after setjmp.
struct JpegContext {
  jpeg_decompress_struct info{};
  jpeg_error_mgr errors{};
  jpeg_progress_mgr progress{};
  int maxScans = 0;
  std::jmp_buf jump{};
  char message[JMSG_LENGTH_MAX] = {};
  ImageData image;
};

void jpegError(j_common_ptr info) {
  auto* ctx = reinterpret_cast<JpegContext*>(info->client_data);
  info->err->format_message(info, ctx->message);
  std::longjmp(ctx->jump, 1);
}

// Warnings (level -1) mean corrupt data, which a poster must not be shown with.
void jpegMessage(j_common_ptr info, int level) {
  if (level < 0) jpegError(info);
}

// A small file can hold thousands of progressive scans, each costing a pass
// over every pixel: a poster could keep the network thread busy for minutes.
void jpegProgress(j_common_ptr info) {
  auto* ctx = reinterpret_cast<JpegContext*>(info->client_data);
  if (ctx->info.input_scan_number <= ctx->maxScans) return;
  std::snprintf(ctx->message, sizeof ctx->message, "more than %d scans", ctx->maxScans);
  std::longjmp(ctx->jump, 1);
}

ImageDecodeResult decodeJpeg(const std::uint8_t* data, std::size_t size, const ImageLimits& limits) {
  ImageDecodeResult result;
  auto ctx = std::make_unique<JpegContext>();
  JpegContext* c = ctx.get();
  c->info.err = jpeg_std_error(&c->errors);
  c->errors.error_exit = jpegError;
  c->errors.emit_message = jpegMessage;
  c->info.client_data = c;
  if (setjmp(c->jump)) {
    jpeg_destroy_decompress(&c->info);
    result.error = fmt::format("cannot decode JPEG ({})", c->message);
    return result;
  }
  jpeg_create_decompress(&c->info);
  // Set after creation, which clears every field but the error handler and client data.
  c->maxScans = limits.maxJpegScans;
  c->progress.progress_monitor = jpegProgress;
  c->info.progress = &c->progress;
  jpeg_mem_src(&c->info, data, static_cast<unsigned long>(size));
  jpeg_read_header(&c->info, TRUE);
  if (overLimits(c->info.image_width, c->info.image_height, limits)) {
    std::snprintf(c->message, sizeof c->message, "%s",
                  overLimitText(c->info.image_width, c->info.image_height).c_str());
    jpeg_destroy_decompress(&c->info);
    result.error = c->message;
    return result;
  }
  c->info.out_color_space = JCS_EXT_RGBA;
  jpeg_start_decompress(&c->info);
  c->image.width = static_cast<int>(c->info.output_width);
  c->image.height = static_cast<int>(c->info.output_height);
  const std::size_t stride = static_cast<std::size_t>(c->info.output_width) * 4;
  c->image.rgba.resize(stride * c->info.output_height);
  while (c->info.output_scanline < c->info.output_height) {
    JSAMPROW row = c->image.rgba.data() + stride * c->info.output_scanline;
    jpeg_read_scanlines(&c->info, &row, 1);
  }
  jpeg_finish_decompress(&c->info);
  jpeg_destroy_decompress(&c->info);
  result.image = std::move(c->image);
  return result;
}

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
  if (format == ImageFormat::Png) {
    // The header's size is read before anything is decoded.
    const std::uint32_t w = readBigEndian32(data + 16), h = readBigEndian32(data + 20);
    if (overLimits(w, h, limits)) {
      result.error = overLimitText(w, h);
      return result;
    }
    return decodePng(data, size, limits);
  }
  return decodeJpeg(data, size, limits);
}

} // namespace engine
