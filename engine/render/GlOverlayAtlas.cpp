/*
 * Packs copies of small textures into one square texture, in rows. A find that misses builds the
 * atlas if needed, reserves a place on a row and blits the picture there; later finds only stamp
 * the frame and work out coordinates. Each row counts its living copies, and evict lowers that
 * count, which is what lets an emptied row start over.
 */
#include "engine/render/GlOverlayAtlas.h"

#include "engine/core/Log.h"
#include "engine/render/GlShared.h"
#include "engine/render/Texture.h"

#include <GLES3/gl3.h>

#include <algorithm>

namespace engine {
namespace {
constexpr int kPad = 1;   // a border round each copy, so filtering never reaches a neighbour
constexpr int kClass = 8; // shelf heights are whole multiples of this
constexpr int kWhite = 4; // the white spot's side, at the atlas's top-left
} // namespace

// Tries once only: m_failed is kept after an incomplete frame buffer, so later calls return at
// once. Both this and copyIn leave frame buffer 0 bound and the scissor test off, so a caller must
// set its own again afterwards.
bool GlOverlayAtlas::make() {
  if (m_texture) return true;
  if (m_failed) return false;
  m_texture = gl::linearClampTexture(kSize, kSize);
  glGenFramebuffers(1, &m_drawFbo);
  glGenFramebuffers(1, &m_readFbo);
  glBindFramebuffer(GL_FRAMEBUFFER, m_drawFbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_texture, 0);
  const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  if (complete) {
    // The white spot in one corner; everything else starts transparent.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, kWhite, kWhite);
    glClearColor(1.0f, 1.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!complete) {
    logWarn("render: no interface atlas; each picture is drawn on its own");
    release();
    m_failed = true;
    return false;
  }
  // Rows start at y = 5, below the spot and its border, so no copy can overwrite the white.
  m_nextY = kWhite + kPad;
  return true;
}

bool GlOverlayAtlas::white(glm::vec2& uv) {
  if (!make()) return false;
  // The centre of the spot, 2 / 1024 on both axes, so linear filtering reads white texels only.
  uv = glm::vec2(static_cast<float>(kWhite) * 0.5f / static_cast<float>(kSize));
  return true;
}

bool GlOverlayAtlas::allocate(int w, int h, Place& p) {
  const int needW = w + 2 * kPad, needH = h + 2 * kPad;
  // Rounds up to a whole class: a picture 20 high needs 22 with its borders and gets a row of 24.
  const int height = (needH + kClass - 1) / kClass * kClass;
  int chosen = -1;
  for (size_t i = 0; i < m_shelves.size() && chosen < 0; ++i) {
    const Shelf& s = m_shelves[i];
    if (s.height == height && s.nextX + needW <= kSize) chosen = static_cast<int>(i);
  }
  if (chosen < 0 && m_nextY + height <= kSize) {
    m_shelves.push_back({m_nextY, height, 0, 0});
    m_nextY += height;
    chosen = static_cast<int>(m_shelves.size()) - 1;
  }
  // Only once no new row fits. An emptied row keeps its own height, so it may be taller than
  // asked, and its old pixels are simply overwritten.
  for (size_t i = 0; i < m_shelves.size() && chosen < 0; ++i) {
    Shelf& s = m_shelves[i];
    if (s.live == 0 && s.height >= height) {
      s.nextX = 0; // every copy on it has gone: the whole row is free again
      chosen = static_cast<int>(i);
    }
  }
  if (chosen < 0) return false;
  Shelf& s = m_shelves[static_cast<size_t>(chosen)];
  p.shelf = chosen;
  p.x = s.nextX + kPad;
  p.y = s.y + kPad;
  p.w = w;
  p.h = h;
  s.nextX += needW;
  ++s.live;
  return true;
}

void GlOverlayAtlas::copyIn(unsigned source, const Place& p) const {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, m_readFbo);
  glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, source, 0);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, m_drawFbo);
  glDisable(GL_SCISSOR_TEST); // it would cut blits too
  const auto blit = [](int sx, int sy, int sw, int sh, int dx, int dy, int dw, int dh) {
    glBlitFramebuffer(sx, sy, sx + sw, sy + sh, dx, dy, dx + dw, dy + dh, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  };
  const int x = p.x, y = p.y, w = p.w, h = p.h;
  // Same size on both sides, so GL_NEAREST copies the texels exactly.
  blit(0, 0, w, h, x, y, w, h);
  // The edge pixels again round it (stretched over the border), so filtering at the edge
  // sees what a texture of its own clamped to its edge would, and never a neighbour.
  blit(0, 0, 1, h, x - kPad, y, kPad, h);
  blit(w - 1, 0, 1, h, x + w, y, kPad, h);
  blit(0, 0, w, 1, x, y - kPad, w, kPad);
  blit(0, h - 1, w, 1, x, y + h, w, kPad);
  blit(0, 0, 1, 1, x - kPad, y - kPad, kPad, kPad);
  blit(w - 1, 0, 1, 1, x + w, y - kPad, kPad, kPad);
  blit(0, h - 1, 1, 1, x - kPad, y + h, kPad, kPad);
  blit(w - 1, h - 1, 1, 1, x + w, y + h, kPad, kPad);
  // Detached so that the read frame buffer does not hold on to the picture's texture after its
  // owner deletes it.
  glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

bool GlOverlayAtlas::find(Texture& picture, long long frame, glm::vec2& uvMin, glm::vec2& uvMax) {
  const int w = picture.width(), h = picture.height();
  // A repeating picture would run into its neighbours here instead of wrapping round.
  if (w > kLargest || h > kLargest || picture.repeats() || picture.mipmapped()) return false;
  auto it = m_places.find(picture.revision());
  if (it == m_places.end()) {
    if (!make()) return false;
    Place p;
    if (!allocate(w, h, p)) return false;
    const unsigned source = picture.glTexture();
    if (source == 0) {
      // allocate has already counted this place; without giving it back the row would never reach
      // zero and could not be reused.
      --m_shelves[static_cast<size_t>(p.shelf)].live;
      return false;
    }
    copyIn(source, p);
    it = m_places.emplace(picture.revision(), p).first;
  }
  Place& p = it->second;
  p.lastUsed = frame;
  const float size = static_cast<float>(kSize);
  // The corners leave the border out: a picture 20 wide placed at x = 1 spans 1 / 1024 to 21 /
  // 1024.
  uvMin = glm::vec2(static_cast<float>(p.x), static_cast<float>(p.y)) / size;
  uvMax = glm::vec2(static_cast<float>(p.x + p.w), static_cast<float>(p.y + p.h)) / size;
  return true;
}

void GlOverlayAtlas::evict(long long frame, long long frames) {
  gl::evictUnused(m_places, frame, frames,
                  [this](const Place& p) { --m_shelves[static_cast<size_t>(p.shelf)].live; });
}

// GL ignores the name 0, so this may run before anything was made. With m_texture back at 0 the
// next make builds afresh.
void GlOverlayAtlas::release() {
  glDeleteFramebuffers(1, &m_drawFbo);
  glDeleteFramebuffers(1, &m_readFbo);
  glDeleteTextures(1, &m_texture);
  m_drawFbo = m_readFbo = m_texture = 0;
  m_places.clear();
  m_shelves.clear();
  m_nextY = 0;
}

} // namespace engine
