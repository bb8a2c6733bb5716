#pragma once
// The 3D view's resolution as a fraction of the screen's (the interface is
// always drawn at full resolution). Fixed, or dynamic: it falls when frames
// run long and creeps back up when they have room, so a slow GPU keeps its
// frame rate and a fast one keeps every pixel. Phones' GPUs, like the
// software renderer here, pay per pixel shaded, so a 0.7 scale costs half.
namespace engine {

class RenderScale {
public:
  static constexpr float kMin = 0.5f;
  /// The frame time aimed at (s): sixty frames a second.
  static constexpr double kTarget = 1.0 / 60.0;

  /// Fixes the scale (clamped to kMin..1); 0 makes it dynamic again.
  void setFixed(float scale);
  bool dynamic() const { return m_chosen <= 0.0f && m_fixed <= 0.0f; }
  /// The player's choice of a fixed scale (clamped to kMin..1) over the
  /// program's own (fixed or dynamic), or 0: the program's own again.
  void choose(float scale);
  /// The scale the next frame is drawn at.
  float scale() const { return m_chosen > 0.0f ? m_chosen : m_fixed > 0.0f ? m_fixed : m_scale; }
  /// A drawn frame took this long, from the start of its work to its
  /// presentation (s). Gaps of a quarter second or more (an idle screen, a
  /// load) say nothing about the GPU and are left out.
  void frameTook(double seconds);

private:
  float m_fixed = 0.0f;
  float m_chosen = 0.0f;
  float m_scale = 1.0f;
  double m_average = kTarget; // smoothed frame time
  int m_sinceChange = 0;      // frames since the scale last moved
  int m_riseAfter = 90;       // frames of room before it tries a step up
  bool m_rose = false;        // the last move was up, and has not held long yet
};

} // namespace engine
