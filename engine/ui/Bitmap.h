#pragma once
// A small RGBA8 picture our own code paints (icons, text), rows from the top,
// straight (not premultiplied) alpha. Shapes are described by signed
// distance functions in pixels and drawn with one pixel of anti-aliasing, so
// an icon painted at its on-screen size is crisp at any density.
#include <glm/glm.hpp>

#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

struct Bitmap {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;

  Bitmap() = default;
  Bitmap(int w, int h) : width(w), height(h), rgba(static_cast<size_t>(w) * static_cast<size_t>(h) * 4, 0) {}
  bool empty() const { return width <= 0 || height <= 0; }
  /// Pixel colour, 0..1 (out-of-range reads are transparent).
  glm::vec4 at(int x, int y) const;

  /// Distance from a pixel centre to a shape's edge, negative inside.
  using Sdf = std::function<float(glm::vec2)>;
  /// Paints a shape over what is there; `soften` widens the edge (shadows).
  /// Only pixels inside `bounds` (min x, min y, max x, max y) are visited.
  void fill(const Sdf& shape, glm::vec4 color, float soften = 1.0f, glm::vec4 bounds = glm::vec4(-1e9f, -1e9f, 1e9f, 1e9f));
  /// Paints another bitmap over this one, its top-left at (x, y), tinted.
  void blit(const Bitmap& src, int x, int y, glm::vec4 tint = glm::vec4(1.0f));
  /// Blends one colour over a pixel with the given coverage 0..1.
  void blend(int x, int y, glm::vec4 color, float coverage);
};

// Signed distances (pixels) of the shapes icons are made of.
namespace sdf {
float circle(glm::vec2 p, glm::vec2 centre, float radius);
float roundRect(glm::vec2 p, glm::vec2 centre, glm::vec2 halfSize, float radius);
/// A line from a to b with round ends, `halfWidth` either side.
float capsule(glm::vec2 p, glm::vec2 a, glm::vec2 b, float halfWidth);
/// Any simple polygon (corners in order).
float polygon(glm::vec2 p, const std::vector<glm::vec2>& corners);
/// A ring of the given thickness around a shape.
inline float ring(float d, float halfThickness) { return (d < 0 ? -d : d) - halfThickness; }
} // namespace sdf

} // namespace engine
