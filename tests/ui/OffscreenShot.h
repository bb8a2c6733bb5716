#pragma once
// Frames drawn offscreen by the real renderer for the screenshot tests: a
// window (none under a sanitizer, where Mesa's driver keeps allocations past
// exit that the leak checker reports as ours, or where no GL context opens),
// one drawn frame, and the checks every picture gets.
#include "engine/core/Engine.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Window.h"
#include "engine/ui/Canvas.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace shottest {

inline std::unique_ptr<engine::Window> openWindow() {
#if defined(__SANITIZE_ADDRESS__)
  return nullptr;
#else
  engine::WindowSettings settings;
  settings.msaaSamples = 0;
  std::string error;
  return engine::Window::open(settings, error);
#endif
}

/// Runs one frame and reads what it drew.
inline std::vector<uint8_t> drawFrame(engine::Engine& e, engine::Window& window, double frame) {
  e.step(frame);
  auto pixels = window.readPixels();
  window.swap();
  return pixels;
}

/// The frame is not blank; at `lightAt` (canvas units) a light card face shows
/// (red and blue above `light`); with the environment variable `dirVariable`
/// set, the frame is written there as PREFIX-SHOT.png.
inline void checkFrame(const std::vector<uint8_t>& pixels, const engine::Window& window, const std::string& shot,
                       std::optional<glm::vec2> lightAt, int light, const char* dirVariable, const std::string& prefix) {
  const int w = window.drawableWidth(), h = window.drawableHeight();
  ASSERT_EQ(pixels.size(), static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
  std::set<uint32_t> colours;
  for (size_t i = 0; i + 3 < pixels.size(); i += 4 * 7)
    colours.insert(static_cast<uint32_t>(pixels[i] >> 3) << 10 | static_cast<uint32_t>(pixels[i + 1] >> 3) << 5 |
                   static_cast<uint32_t>(pixels[i + 2] >> 3));
  EXPECT_GT(colours.size(), 40u) << shot << " looks blank";
  if (lightAt) {
    const glm::vec2 p = engine::Canvas::canvasToScreen(*lightAt);
    const size_t at = (static_cast<size_t>(p.y) * static_cast<size_t>(w) + static_cast<size_t>(p.x)) * 4;
    EXPECT_GT(pixels[at], light) << shot << ": no card there";
    EXPECT_GT(pixels[at + 2], light) << shot;
  }
  if (const char* dir = std::getenv(dirVariable))
    engine::writePng(std::string(dir) + "/" + prefix + "-" + shot + ".png", w, h, pixels);
}

} // namespace shottest
