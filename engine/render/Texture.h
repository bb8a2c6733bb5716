#pragma once
// An RGBA8 image; the renderer copies it to the GPU on first use and then lets
// go of the memory copy, so a drawn picture is held once, by the driver.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Texture {
public:
  Texture(int width, int height, std::vector<uint8_t> rgba);
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  int width() const { return m_width; }
  int height() const { return m_height; }
  /// Rows from the top, 4 bytes a pixel; empty once the GPU holds the image.
  const std::vector<uint8_t>& pixels() const { return m_pixels; }
  /// Replaces the image (same or new size); the GPU copy is refreshed on next use.
  void setPixels(int width, int height, std::vector<uint8_t> rgba);

  /// Tiling surfaces (floors, walls) repeat their image and need smaller copies of it for the distance,
  /// or fine grain shimmers. Off by default: pictures and interface images are clamped at their edges.
  bool repeats() const { return m_repeat; }
  bool mipmapped() const { return m_mipmaps; }
  /// Takes effect on the next GPU upload (the image is uploaded again).
  void setSampling(bool repeat, bool mipmaps);
  /// Changes with every new image or sampling: equal revisions, equal pictures.
  std::uint64_t revision() const { return m_revision; }

  /// Decodes PNG or JPEG bytes (untrusted: images over 4096 x 4096 are refused).
  /// Returns null with one log line on failure.
  static std::shared_ptr<Texture> decode(const uint8_t* data, size_t size);
  static std::shared_ptr<Texture> load(const std::string& path);
  /// One-colour texture (r, g, b, a in 0..255).
  static std::shared_ptr<Texture> solid(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255);

  /// The GL texture name, uploading first if needed; 0 when no GL context is current.
  unsigned glTexture();

private:
  int m_width;
  int m_height;
  std::vector<uint8_t> m_pixels;
  unsigned m_glName = 0;
  bool m_dirty = true;         // pixels waiting for the GPU
  bool m_samplingDirty = true; // wrap or filter waiting for the GPU
  bool m_repeat = false;
  bool m_mipmaps = false;
  std::uint64_t m_revision = 0;
};

} // namespace engine
