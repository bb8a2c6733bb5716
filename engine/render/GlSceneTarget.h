#pragma once
// Where a scaled-down world is drawn: multisampled like the window when it
// is, then resolved into a texture that one full-screen quad stretches over
// the screen (ES 3.0 cannot blit into a multisampled window). Needs a current context.
namespace engine {

class GlSceneTarget {
public:
  GlSceneTarget() = default;
  GlSceneTarget(const GlSceneTarget&) = delete;
  GlSceneTarget& operator=(const GlSceneTarget&) = delete;
  ~GlSceneTarget() = default; // release() runs while the context is there

  /// Made (or kept) at w x h with the window's multisampling; false when it cannot be (logged).
  bool make(int w, int h);
  /// The frame buffer the world is drawn into (0 when there is none).
  unsigned frameBuffer() const { return m_fbo; }
  /// Resolves what was drawn into the texture, when multisampled.
  void resolve() const;
  /// The picture to stretch over the screen, after resolve().
  unsigned texture() const { return m_texture; }
  void release();

private:
  int m_width = 0, m_height = 0, m_samples = 0;
  unsigned m_fbo = 0, m_color = 0, m_depth = 0; // drawn into (colour only when multisampled)
  unsigned m_resolveFbo = 0, m_texture = 0;     // one sample a pixel
  int m_windowSamples = -1;                      // the window's multisampling, read once
};

} // namespace engine
