#pragma once

namespace engine {

/// The game clock. Game time is unscaled time multiplied by the time scale.
class Time {
public:
  /// Duration of the last frame in game time (seconds).
  float deltaTime() const { return static_cast<float>(m_delta); }
  float unscaledDeltaTime() const { return static_cast<float>(m_unscaledDelta); }
  float timeScale() const { return m_timeScale; }
  /// Negative values are treated as 0.
  void setTimeScale(float scale) { m_timeScale = scale < 0.0f ? 0.0f : scale; }
  /// Game time since start (seconds).
  double time() const { return m_time; }
  double unscaledTime() const { return m_unscaledTime; }
  /// Fixed physics step (seconds of game time).
  double fixedDeltaTime() const { return m_fixedDelta; }
  long long frameCount() const { return m_frames; }

private:
  friend class Engine;
  void advance(double unscaledDt) {
    m_unscaledDelta = unscaledDt;
    m_delta = unscaledDt * static_cast<double>(m_timeScale);
    m_time += m_delta;
    m_unscaledTime += unscaledDt;
    ++m_frames;
  }
  double m_delta = 0.0;
  double m_unscaledDelta = 0.0;
  float m_timeScale = 1.0f;
  double m_time = 0.0;
  double m_unscaledTime = 0.0;
  double m_fixedDelta = 1.0 / 60.0;
  long long m_frames = 0;
};

} // namespace engine
