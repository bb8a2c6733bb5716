/*
 * Keeps an image's pixels in memory until the renderer first asks for its GL name, then uploads
 * them and drops the CPU copy. Decoding, loading and solid colours all pass through the
 * constructor into setPixels(). The setters only raise flags and take a new revision; the GL calls
 * wait for glTexture(), so a texture can be made before a context exists.
 */
#include "engine/render/Texture.h"

#include <atomic>

#include "engine/core/Log.h"
#include "engine/image/ImageDecoder.h"
#include "engine/render/GlContext.h"

#include <GLES3/gl3.h>

#include <fstream>
#include <iterator>

namespace engine {

namespace {
// Shared by all textures, so two textures never hold the same revision. Relaxed order is enough,
// as only uniqueness matters.
std::atomic<std::uint64_t> g_textureRevision{1};
} // namespace

Texture::Texture(int width, int height, std::vector<uint8_t> rgba) : m_width(0), m_height(0) {
  setPixels(width, height, std::move(rgba));
}

Texture::~Texture() {
  // The context may be gone already (window closed first); then the driver freed it.
  if (m_glName != 0 && glContextAvailable()) glDeleteTextures(1, &m_glName);
}

void Texture::setPixels(int width, int height, std::vector<uint8_t> rgba) {
  // Widened before multiplying so a large size cannot overflow int; negative sides count as 0.
  const size_t need = static_cast<size_t>(std::max(0, width)) * static_cast<size_t>(std::max(0, height)) * 4;
  if (width <= 0 || height <= 0 || rgba.size() < need) {
    // A wrong-sized buffer would be read past its end by the upload: draw one white pixel instead.
    if (width != 0 || height != 0)
      logWarn("render: texture {}x{} given {} bytes, using a blank one", width, height, rgba.size());
    m_width = 1;
    m_height = 1;
    m_pixels = {255, 255, 255, 255};
  } else {
    m_width = width;
    m_height = height;
    // Surplus bytes are cut off: a 2x2 image given 20 bytes keeps 16.
    rgba.resize(need);
    m_pixels = std::move(rgba);
  }
  m_dirty = true;
  m_revision = g_textureRevision.fetch_add(1, std::memory_order_relaxed);
}

std::shared_ptr<Texture> Texture::decode(const uint8_t* data, size_t size) {
  ImageLimits limits;
  limits.maxPixels = 4096LL * 4096;
  limits.maxSide = 4096;
  ImageDecodeResult r = decodeImage(data, size, limits);
  if (!r.image) {
    logWarn("render: image not decoded: {}", r.error);
    return nullptr;
  }
  return std::make_shared<Texture>(r.image->width, r.image->height, std::move(r.image->rgba));
}

std::shared_ptr<Texture> Texture::load(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    logWarn("render: cannot open image {}", path);
    return nullptr;
  }
  const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  return decode(bytes.data(), bytes.size());
}

std::shared_ptr<Texture> Texture::solid(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
  return std::make_shared<Texture>(1, 1, std::vector<uint8_t>{r, g, b, a});
}

void Texture::setSampling(bool repeat, bool mipmaps) {
  // Setting the same values again keeps the revision and costs no GL work.
  if (repeat == m_repeat && mipmaps == m_mipmaps) return;
  m_repeat = repeat;
  m_mipmaps = mipmaps;
  m_samplingDirty = true;
  m_revision = g_textureRevision.fetch_add(1, std::memory_order_relaxed);
}

unsigned Texture::glTexture() {
  if (!glContextAvailable()) return 0;
  if (m_glName == 0) {
    glGenTextures(1, &m_glName);
    m_dirty = true;
  }
  // This path returns without binding, while the one below leaves the texture bound, so callers
  // cannot rely on the binding.
  if (!m_dirty && !m_samplingDirty) return m_glName;
  glBindTexture(GL_TEXTURE_2D, m_glName);
  if (m_dirty) {
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, m_width, m_height, 0, GL_RGBA, GL_UNSIGNED_BYTE, m_pixels.data());
    // The driver has its own copy now.
    m_pixels.clear();
    m_pixels.shrink_to_fit();
  }
  // Runs after a sampling change too: the mipmap filter needs a full chain, and this builds it
  // from the GPU's level 0, as the pixels may be gone by then.
  if (m_mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, m_mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  const GLint wrap = m_repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  m_dirty = false;
  m_samplingDirty = false;
  return m_glName;
}

} // namespace engine
