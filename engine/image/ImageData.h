#pragma once
// Decoded pixels: RGBA8, rows from the top.
#include <cstdint>
#include <vector>

namespace engine {

struct ImageData {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba; // width * height * 4 bytes
};

} // namespace engine
