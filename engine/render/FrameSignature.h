#pragma once
// A 64-bit fingerprint of everything a frame draws (camera, lights, each draw
// with its mesh revision, material and matrix, shadows, the 2D layer with its
// textures' revisions): two frames with the same fingerprint look the same,
// so drawing on demand can leave the second one out.
#include "engine/render/Material.h"
#include "engine/render/Overlay.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Texture.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <cstring>
#include <type_traits>

namespace engine {

class FrameSignature {
public:
  std::uint64_t value() const { return m_hash; }

  void bytes(const void* data, std::size_t size) {
    // FNV-1a over 8-byte words: a frame's thousands of matrices hash in microseconds.
    const auto* p = static_cast<const unsigned char*>(data);
    std::size_t i = 0;
    for (; i + 8 <= size; i += 8) {
      std::uint64_t w;
      std::memcpy(&w, p + i, 8);
      mix(w);
    }
    for (; i < size; ++i) mix(p[i]);
  }
  /// Plain values without padding: numbers, glm vectors and matrices, pointers.
  template <typename T> void add(const T& v) {
    static_assert(std::is_trivially_copyable_v<T>);
    bytes(&v, sizeof v); // NOLINT(bugprone-sizeof-expression): a pointer is hashed by its value
  }
  void add(bool b) { add(static_cast<unsigned char>(b ? 1 : 0)); }

  void add(const FrameSetup& f) {
    add(f.width);
    add(f.height);
    add(f.renderScale);
    add(f.samples);
    add(f.view);
    add(f.projection);
    add(f.cameraPosition);
    add(f.clearColor);
    add(f.sunDirection);
    add(f.sunColor);
    add(f.ambientSky);
    add(f.ambientGround);
    add(f.fogColor);
    add(f.fogStart);
    add(f.fogEnd);
    add(f.specular);
    add(f.sky);
    add(f.skyZenith);
    add(f.cutHeight);
  }
  void add(const Material& m) {
    add(&m);
    add(m.shader());
    add(m.color());
    add(m.glossiness());
    add(m.emission());
    texture(m.texture().get());
  }
  void add(const ShadowBlob& b) {
    add(b.center);
    add(b.halfSize);
    add(b.axis);
    add(b.strength);
  }
  void add(const OverlayQuad& q) {
    add(q.min);
    add(q.max);
    add(q.uvMin);
    add(q.uvMax);
    add(q.color);
    add(q.clip);
    texture(q.texture);
  }
  void texture(const Texture* t) {
    add(t);
    if (t) add(t->revision());
  }

private:
  void mix(std::uint64_t v) {
    m_hash ^= v;
    m_hash *= 1099511628211ull;
    m_hash ^= m_hash >> 29; // spread the high bits of a word into the low ones
  }
  std::uint64_t m_hash = 1469598103934665603ull;
};

} // namespace engine
