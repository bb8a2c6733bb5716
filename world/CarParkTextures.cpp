#include "world/CarParkTextures.h"

#include "engine/render/Texture.h"

#include <glm/glm.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace world::carpark {
namespace {

// A grey-scale image being painted, values 0..1 per channel.
struct Image {
  int w, h;
  std::vector<glm::vec3> px;
  Image(int width, int height, glm::vec3 fill) : w(width), h(height), px(static_cast<size_t>(width * height), fill) {}
  glm::vec3& at(int x, int y) { return px[static_cast<size_t>(((y % h + h) % h) * w + ((x % w + w) % w))]; }
  std::shared_ptr<engine::Texture> texture() const {
    std::vector<uint8_t> rgba;
    rgba.reserve(px.size() * 4);
    for (const glm::vec3& c : px) {
      for (int i = 0; i < 3; ++i)
        rgba.push_back(static_cast<uint8_t>(std::lround(std::clamp(c[i], 0.0f, 1.0f) * 255.0f)));
      rgba.push_back(255);
    }
    auto t = std::make_shared<engine::Texture>(w, h, std::move(rgba));
    t->setSampling(true, true);
    return t;
  }
};

// Repeatable pseudo-random numbers: the same picture every run.
uint32_t hash(uint32_t x, uint32_t y, uint32_t seed) {
  uint32_t h = x * 374761393u + y * 668265263u + seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return h ^ (h >> 16);
}
float rnd(uint32_t x, uint32_t y, uint32_t seed) { return static_cast<float>(hash(x, y, seed) & 0xffffu) / 65535.0f; }

// Value noise that wraps at `period` cells, so the picture tiles without a seam.
float noise(float x, float y, int period, uint32_t seed) {
  const int xi = static_cast<int>(std::floor(x)), yi = static_cast<int>(std::floor(y));
  const float fx = x - static_cast<float>(xi), fy = y - static_cast<float>(yi);
  auto v = [&](int i, int j) {
    return rnd(static_cast<uint32_t>(((i % period) + period) % period), static_cast<uint32_t>(((j % period) + period) % period),
               seed);
  };
  const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
  const float a = v(xi, yi) + (v(xi + 1, yi) - v(xi, yi)) * sx;
  const float b = v(xi, yi + 1) + (v(xi + 1, yi + 1) - v(xi, yi + 1)) * sx;
  return a + (b - a) * sy; // 0..1
}

// Octaves of noise over the whole image (u, v in 0..1), base period `cells`.
float fractal(float u, float v, int cells, int octaves, uint32_t seed) {
  float sum = 0, amp = 1, norm = 0;
  for (int o = 0; o < octaves; ++o) {
    const int p = cells << o;
    sum += amp * noise(u * static_cast<float>(p), v * static_cast<float>(p), p, seed + static_cast<uint32_t>(o));
    norm += amp;
    amp *= 0.5f;
  }
  return sum / norm;
}

// A soft dark blot (oil, water) wrapped round the tile's edges.
void stain(Image& img, float cx, float cy, float radius, float depth, uint32_t seed) {
  const int r = static_cast<int>(radius * 1.6f);
  for (int y = -r; y <= r; ++y)
    for (int x = -r; x <= r; ++x) {
      const float wobble = 0.75f + 0.5f * noise(static_cast<float>(x) * 0.15f, static_cast<float>(y) * 0.15f, 64, seed);
      const float d = std::sqrt(static_cast<float>(x * x + y * y)) / (radius * wobble);
      if (d >= 1.0f) continue;
      const float k = depth * (1.0f - d * d);
      img.at(static_cast<int>(cx) + x, static_cast<int>(cy) + y) *= 1.0f - k;
    }
}

} // namespace

std::shared_ptr<engine::Texture> floorTexture() {
  const int n = 128;
  Image img(n, n, glm::vec3(0.0f));
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      const float u = static_cast<float>(x) / n, v = static_cast<float>(y) / n;
      const float mottle = fractal(u, v, 4, 3, 11);
      const float grain = rnd(static_cast<uint32_t>(x), static_cast<uint32_t>(y), 7);
      float g = 0.60f + 0.10f * (mottle - 0.5f) + 0.07f * (grain - 0.5f);
      if (rnd(static_cast<uint32_t>(x), static_cast<uint32_t>(y), 9) > 0.985f) g -= 0.08f; // pits in the surface
      img.at(x, y) = glm::vec3(g, g * 0.995f, g * 0.975f);
    }
  stain(img, 30, 90, 9, 0.12f, 3);
  stain(img, 96, 40, 6, 0.10f, 4);
  // A saw-cut joint across the tile, as slabs are cut every few metres.
  for (int x = 0; x < n; ++x) img.at(x, 0) *= 0.78f;
  return img.texture();
}

std::shared_ptr<engine::Texture> rampTexture() {
  const int n = 128;
  Image img(n, n, glm::vec3(0.0f));
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      const float u = static_cast<float>(x) / n, v = static_cast<float>(y) / n;
      const float grit = rnd(static_cast<uint32_t>(x), static_cast<uint32_t>(y), 21);
      float g = 0.34f + 0.05f * (fractal(u, v, 8, 2, 23) - 0.5f) + 0.09f * (grit - 0.5f);
      if (grit > 0.97f) g += 0.12f; // light stones in the mix
      // Tyre tracks run along v: two wheel paths per lane at these u, a little wavy.
      for (const float track : {0.16f, 0.38f, 0.62f, 0.84f}) {
        const float centre = track + 0.015f * std::sin(v * 6.2832f * 2.0f + track * 9.0f);
        const float d = std::abs(u - centre) / 0.05f;
        if (d < 1.0f) g *= 1.0f - 0.22f * (1.0f - d * d) * (0.7f + 0.3f * noise(u * 40, v * 8, 40, 29));
      }
      img.at(x, y) = glm::vec3(g * 0.98f, g, g * 1.03f);
    }
  return img.texture();
}

std::shared_ptr<engine::Texture> wallTexture() {
  const int n = 128;
  Image img(n, n, glm::vec3(0.0f));
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      const float u = static_cast<float>(x) / n, v = static_cast<float>(y) / n;
      float g = 0.74f + 0.07f * (fractal(u, v, 4, 3, 31) - 0.5f) +
                0.05f * (rnd(static_cast<uint32_t>(x), static_cast<uint32_t>(y), 33) - 0.5f);
      // Rain streaks run down.
      g -= 0.06f * std::pow(noise(u * 16, v * 1.5f, 16, 35), 3.0f);
      img.at(x, y) = glm::vec3(g, g * 0.985f, g * 0.95f);
    }
  // Formwork seams every third of the tile, and tie holes along them.
  for (int s = 0; s < 3; ++s) {
    const int y = s * n / 3;
    for (int x = 0; x < n; ++x) img.at(x, y) *= 0.9f;
    for (int x = 10; x < n; x += 42) {
      for (int dy = 4; dy < 7; ++dy)
        for (int dx = 0; dx < 3; ++dx) img.at(x + dx, y + dy) *= 0.82f;
    }
  }
  return img.texture();
}

std::shared_ptr<engine::Texture> facadeTexture() {
  const int n = 64;
  Image img(n, n, glm::vec3(0.86f));
  // One storey and one window bay per tile: a window of dark glass with a light frame.
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      glm::vec3 c(0.86f + 0.04f * (rnd(static_cast<uint32_t>(x), static_cast<uint32_t>(y), 41) - 0.5f));
      const bool window = x >= 10 && x < 54 && y >= 14 && y < 50;
      const bool frame = x >= 8 && x < 56 && y >= 12 && y < 52;
      if (window) {
        const float sky = static_cast<float>(y) / n; // reflections: lighter at the top of the pane
        c = glm::vec3(0.20f, 0.26f, 0.34f) + glm::vec3(0.16f, 0.18f, 0.2f) * (1.0f - sky);
        if (x == 32) c *= 0.6f; // mullion
      } else if (frame) {
        c = glm::vec3(0.95f);
      }
      img.at(x, y) = c;
    }
  return img.texture();
}

} // namespace world::carpark
