/*
 * Draws a gradient and has stb encode it as PNG or JPEG straight into a string, through a callback
 * that receives the output.
 */
#pragma once
// Small encoded pictures made on the fly, so tests carry no binary files.
#include <stb/stb_image_write.h>

#include <cstdint>
#include <string>
#include <vector>

namespace testing_pictures {

// stb may deliver a picture in several pieces, so each is appended.
inline void appendTo(void* context, void* data, int size) {
  static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<size_t>(size));
}

inline std::vector<std::uint8_t> gradient(int w, int h) {
  std::vector<std::uint8_t> px(static_cast<size_t>(w * h * 4));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      auto* p = &px[static_cast<size_t>((y * w + x) * 4)];
      // Red runs from 0 to 255 across the width: at w = 3 the columns are 0, 127 and 255. A width
      // of 1 divides by 1 instead of zero.
      p[0] = static_cast<std::uint8_t>(x * 255 / (w > 1 ? w - 1 : 1));
      p[1] = static_cast<std::uint8_t>(y * 255 / (h > 1 ? h - 1 : 1));
      p[2] = 128;
      p[3] = 255;
    }
  return px;
}

inline std::string png(int w, int h) {
  std::string out;
  auto px = gradient(w, h);
  stbi_write_png_to_func(appendTo, &out, w, h, 4, px.data(), w * 4);
  return out;
}

inline std::string jpeg(int w, int h) {
  std::string out;
  auto px = gradient(w, h);
  stbi_write_jpg_to_func(appendTo, &out, w, h, 4, px.data(), 90);
  return out;
}

} // namespace testing_pictures
