/*
 * Turns shapes and other bitmaps into pixels by blending colours into the RGBA8 buffer. A shape is
 * a function giving the signed distance from a point to its edge: fill samples it at pixel
 * centres, turns the distance into coverage and passes that to blend, and blit also ends in blend.
 * Clipping to the buffer therefore rests on blend's own range check. The sdf functions supply the
 * distances, negative inside.
 */
#include "engine/ui/Bitmap.h"

#include <algorithm>
#include <cmath>

namespace engine {

glm::vec4 Bitmap::at(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return glm::vec4(0.0f);
  const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
  return glm::vec4(rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]) / 255.0f;
}

void Bitmap::blend(int x, int y, glm::vec4 color, float coverage) {
  if (x < 0 || y < 0 || x >= width || y >= height) return;
  const float a = std::clamp(color.w * coverage, 0.0f, 1.0f);
  if (a <= 0.0f) return;
  const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
  const glm::vec4 dst = glm::vec4(rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]) / 255.0f;
  // "Over" with straight alpha.
  const float outA = a + dst.w * (1.0f - a);
  glm::vec3 rgb{0.0f};
  // Dividing by outA returns to straight alpha. Over a clear pixel the result is the new colour
  // itself, not one darkened by hidden black; half-covered white over opaque black gives 0.5,
  // stored as 128.
  if (outA > 0.0f) rgb = (glm::vec3(color) * a + glm::vec3(dst) * dst.w * (1.0f - a)) / outA;
  const auto to8 = [](float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  rgba[i] = to8(rgb.x);
  rgba[i + 1] = to8(rgb.y);
  rgba[i + 2] = to8(rgb.z);
  rgba[i + 3] = to8(outA);
}

void Bitmap::fill(const Sdf& shape, glm::vec4 color, float soften, glm::vec4 bounds) {
  const float w = std::max(soften, 1e-3f);
  const float margin = w + 1.0f;
  // Limiting the bounds before the cast keeps huge values within int range.
  const int x0 = std::max(0, static_cast<int>(std::floor(std::max(bounds.x - margin, -1.0f))));
  const int y0 = std::max(0, static_cast<int>(std::floor(std::max(bounds.y - margin, -1.0f))));
  const int x1 = std::min(width, static_cast<int>(std::ceil(std::min(bounds.z + margin, static_cast<float>(width)))));
  const int y1 = std::min(height, static_cast<int>(std::ceil(std::min(bounds.w + margin, static_cast<float>(height)))));
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const float d = shape({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f});
      // With w = 1 the coverage is 1 at d = -0.5, 0.5 on the edge and 0 at d = 0.5; a larger w
      // stretches the same ramp.
      const float c = std::clamp(0.5f - d / w, 0.0f, 1.0f);
      if (c > 0.0f) blend(x, y, color, c);
    }
}

void Bitmap::blit(const Bitmap& src, int x0, int y0, glm::vec4 tint) {
  for (int y = 0; y < src.height; ++y)
    for (int x = 0; x < src.width; ++x) {
      const glm::vec4 c = src.at(x, y) * tint;
      if (c.w > 0.0f) blend(x0 + x, y0 + y, glm::vec4(glm::vec3(c), 1.0f), c.w);
    }
}

namespace sdf {

float circle(glm::vec2 p, glm::vec2 c, float r) { return glm::length(p - c) - r; }

float roundRect(glm::vec2 p, glm::vec2 c, glm::vec2 half, float r) {
  // A radius above the shorter half side would break the shape, so it is capped there.
  r = std::min({r, half.x, half.y});
  const glm::vec2 q = glm::abs(p - c) - half + glm::vec2(r);
  return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - r;
}

float capsule(glm::vec2 p, glm::vec2 a, glm::vec2 b, float hw) {
  const glm::vec2 pa = p - a, ba = b - a;
  const float len2 = glm::dot(ba, ba);
  // A zero-length line becomes a circle about a.
  const float h = len2 > 0.0f ? std::clamp(glm::dot(pa, ba) / len2, 0.0f, 1.0f) : 0.0f;
  return glm::length(pa - ba * h) - hw;
}

float polygon(glm::vec2 p, const std::vector<glm::vec2>& v) {
  if (v.size() < 3) return 1e9f;
  // d stays squared until the return, which saves a root per edge.
  float d = glm::dot(p - v[0], p - v[0]);
  bool inside = false;
  // j trails i by one and starts at the last corner, which closes the outline.
  for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
    const glm::vec2 e = v[j] - v[i];
    const glm::vec2 w = p - v[i];
    const float len2 = glm::dot(e, e);
    const glm::vec2 b = w - e * (len2 > 0.0f ? std::clamp(glm::dot(w, e) / len2, 0.0f, 1.0f) : 0.0f);
    d = std::min(d, glm::dot(b, b));
    // Even-odd crossing test for the sign.
    if ((v[i].y > p.y) != (v[j].y > p.y) && p.x < (v[j].x - v[i].x) * (p.y - v[i].y) / (v[j].y - v[i].y) + v[i].x)
      inside = !inside;
  }
  return inside ? -std::sqrt(d) : std::sqrt(d);
}

} // namespace sdf
} // namespace engine
