/*
 * Converts between screen pixels and canvas units with one shared scale; a 2064 x 900 screen gives
 * min(2, 1.5) = 1.5 and a canvas of 1376 x 600.
 */
#include "engine/ui/Canvas.h"

#include "engine/device/Screen.h"

#include <algorithm>

namespace engine {

float Canvas::scaleFactor() {
  const float w = static_cast<float>(Screen::width()) / kReferenceWidth;
  const float h = static_cast<float>(Screen::height()) / kReferenceHeight;
  // The floor keeps the divisions below finite for a zero-sized screen.
  return std::max(1e-3f, std::min(w, h));
}

glm::vec2 Canvas::size() {
  const float k = scaleFactor();
  return {static_cast<float>(Screen::width()) / k, static_cast<float>(Screen::height()) / k};
}

// Canvas y runs up from the bottom, so y is flipped.
glm::vec2 Canvas::screenToCanvas(glm::vec2 p) {
  const float k = scaleFactor();
  return {p.x / k, (static_cast<float>(Screen::height()) - p.y) / k};
}

glm::vec2 Canvas::canvasToScreen(glm::vec2 c) {
  const float k = scaleFactor();
  return {c.x * k, static_cast<float>(Screen::height()) - c.y * k};
}

} // namespace engine
