/*
 * Draws overlay quads into a bitmap on the CPU, in list order, so later quads blend over earlier
 * ones. Each quad is cut to its clip and the target, then every pixel centre inside it is coloured
 * from the tint and, if present, a smoothly sampled texture.
 */
#include "engine/ui/SoftwareCompositor.h"

#include "engine/render/Texture.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

glm::vec4 texel(const Texture& t, int x, int y) {
  // Coordinates past the border repeat the edge pixel, which sample() relies on when it reads
  // neighbours.
  x = std::clamp(x, 0, t.width() - 1);
  y = std::clamp(y, 0, t.height() - 1);
  const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(t.width()) + static_cast<size_t>(x)) * 4;
  const auto& p = t.pixels();
  return glm::vec4(p[i], p[i + 1], p[i + 2], p[i + 3]) / 255.0f;
}

glm::vec4 sample(const Texture& t, glm::vec2 uv) {
  // Texel centres lie at half positions, hence the shift: in a 4 wide texture, u 0.5 gives 1.5, an
  // even mix of texels 1 and 2.
  const float fx = uv.x * static_cast<float>(t.width()) - 0.5f;
  const float fy = uv.y * static_cast<float>(t.height()) - 0.5f;
  const int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
  const float ax = fx - static_cast<float>(x0), ay = fy - static_cast<float>(y0);
  const glm::vec4 a = glm::mix(texel(t, x0, y0), texel(t, x0 + 1, y0), ax);
  const glm::vec4 b = glm::mix(texel(t, x0, y0 + 1), texel(t, x0 + 1, y0 + 1), ax);
  return glm::mix(a, b, ay);
}

} // namespace

void compositeOverlay(const OverlayList& quads, Bitmap& target) {
  for (const OverlayQuad& q : quads) {
    int x0 = static_cast<int>(std::floor(q.min.x)), y0 = static_cast<int>(std::floor(q.min.y));
    int x1 = static_cast<int>(std::ceil(q.max.x)), y1 = static_cast<int>(std::ceil(q.max.y));
    // A negative clip width means unclipped; zero leaves no pixels.
    if (q.clip.z >= 0) {
      x0 = std::max(x0, q.clip.x);
      y0 = std::max(y0, q.clip.y);
      x1 = std::min(x1, q.clip.x + q.clip.z);
      y1 = std::min(y1, q.clip.y + q.clip.w);
    }
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, target.width);
    y1 = std::min(y1, target.height);
    const glm::vec2 size = q.max - q.min;
    // Skips collapsed quads, which would otherwise divide by zero below.
    if (size.x <= 0.0f || size.y <= 0.0f) continue;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        const glm::vec2 centre{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
        const glm::vec2 f = (centre - q.min) / size;
        // The rounded-out bounds can include pixels whose centre is outside: a quad starting at
        // 0.6 skips pixel 0, centred at 0.5.
        if (f.x < 0 || f.y < 0 || f.x > 1 || f.y > 1) continue;
        glm::vec4 c = q.color;
        if (q.texture) c *= sample(*q.texture, glm::mix(q.uvMin, q.uvMax, f));
        target.blend(x, y, glm::vec4(glm::vec3(c), 1.0f), c.w);
      }
  }
}

} // namespace engine
