#pragma once
// Where the world is drawn when it does not go straight into the window: at a
// scale under 1, or multisampled over a window without multisampling. It is
// resolved into a texture, which is copied onto the screen (same size) or
// stretched over it by one quad (ES 3.0 cannot blit into a multisampled
// window). Needs a current context.
namespace engine {

class GlSceneTarget {
public:
  GlSceneTarget() = default;
  GlSceneTarget(const GlSceneTarget&) = delete;
  GlSceneTarget& operator=(const GlSceneTarget&) = delete;
  ~GlSceneTarget() = default; // release() runs while the context is there

  /// The window's multisampling (read once).
  int windowSamples();
  /// Made (or kept) at w x h with that multisampling; false when it cannot be (logged).
  bool make(int w, int h, int samples);
  int width() const { return m_width; }
  int height() const { return m_height; }
  /// The frame buffer the world is drawn into (0 when there is none).
  unsigned frameBuffer() const { return m_fbo; }
  /// Resolves what was drawn into the texture, when multisampled.
  void resolve() const;
  /// Copies the resolved texture onto the window's frame buffer, pixel for pixel (same size only).
  void copyToScreen() const;
  /// The picture to stretch over the screen, after resolve().
  unsigned texture() const { return m_texture; }
  void release();

private:
  int m_width = 0, m_height = 0, m_samples = 0;
  unsigned m_fbo = 0, m_color = 0, m_depth = 0; // drawn into (colour only when multisampled)
  unsigned m_resolveFbo = 0, m_texture = 0;     // one sample a pixel
  int m_windowSamples = -1;                      // the window's multisampling, read once
  int m_mostSamples = 0;
};

} // namespace engine
