#pragma once
// One texture holding copies of the interface's small pictures (text, icons,
// panel corners) side by side, so a screen of them is drawn in a few draw
// calls rather than one per picture. Copies are made on the GPU the first time
// a picture is drawn, kept by the picture's revision (a changed picture is a
// new copy) and dropped when unused for a while. Rows ("shelves") are made for
// a height class; a row whose copies have all gone takes any others. A picture
// that does not fit is drawn from its own texture, as before. Needs a current context.
#include <glm/glm.hpp>

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace engine {

class Texture;

class GlOverlayAtlas {
public:
  static constexpr int kSize = 1024;   // pixels a side: 4 MB
  static constexpr int kLargest = 256; // a picture wider or taller keeps its own texture

  GlOverlayAtlas() = default;
  GlOverlayAtlas(const GlOverlayAtlas&) = delete;
  GlOverlayAtlas& operator=(const GlOverlayAtlas&) = delete;
  ~GlOverlayAtlas() = default; // release() runs while the context is there

  /// Where the picture's copy lies (copied in now if need be): its texture
  /// coordinates' corners; false when it is drawn from its own texture.
  bool find(Texture& picture, long long frame, glm::vec2& uvMin, glm::vec2& uvMax);
  /// Texture coordinates of a white spot, for plain-colour quads (false without an atlas).
  bool white(glm::vec2& uv);
  /// The atlas's GL texture (0 until made).
  unsigned texture() const { return m_texture; }
  /// Drops the copies unused for more than `frames` frames.
  void evict(long long frame, long long frames);
  void release();

private:
  struct Shelf {
    int y = 0, height = 0, nextX = 0, live = 0;
  };
  struct Place {
    int shelf = 0, x = 0, y = 0, w = 0, h = 0;
    long long lastUsed = 0;
  };
  bool make();
  bool allocate(int w, int h, Place& p);
  void copyIn(unsigned source, const Place& p) const;

  std::unordered_map<std::uint64_t, Place> m_places; // by picture revision
  std::vector<Shelf> m_shelves;
  int m_nextY = 0;
  unsigned m_texture = 0, m_drawFbo = 0, m_readFbo = 0;
  bool m_failed = false;
};

} // namespace engine
