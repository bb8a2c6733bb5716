#include "engine/render/RenderScale.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
constexpr double kIgnoreOver = 0.25; // s: not a frame of play
constexpr int kFallAfter = 8;        // frames between two falls: the average must see the last one
constexpr int kFirstRiseAfter = 90;  // frames
constexpr int kLongestRiseWait = 1200;
constexpr float kStep = 0.025f;      // scales are whole steps, so small wobbles change nothing

float quantised(float s) { return std::clamp(std::round(s / kStep) * kStep, RenderScale::kMin, 1.0f); }
} // namespace

void RenderScale::setFixed(float scale) { m_fixed = scale <= 0.0f ? 0.0f : std::clamp(scale, kMin, 1.0f); }

void RenderScale::choose(float scale) { m_chosen = scale <= 0.0f ? 0.0f : std::clamp(scale, kMin, 1.0f); }

void RenderScale::frameTook(double seconds) {
  if (!(seconds > 0.0) || seconds >= kIgnoreOver) return;
  m_average += (seconds - m_average) * 0.15;
  ++m_sinceChange;
  if (!dynamic()) return;
  // A rise that held for long enough: the next may come sooner again.
  if (m_rose && m_sinceChange > 4 * kFirstRiseAfter) {
    m_rose = false;
    m_riseAfter = kFirstRiseAfter;
  }
  if (m_average > kTarget * 1.08 && m_sinceChange >= kFallAfter && m_scale > kMin) {
    // The cost goes with the pixel count, the square of the scale: aim a little under the target.
    const double want = m_scale * std::sqrt(kTarget * 0.92 / m_average);
    const float next = quantised(static_cast<float>(std::clamp(want, m_scale * 0.8, m_scale * 0.95)));
    if (next >= m_scale) return;
    // A rise that did not hold: wait twice as long before the next try.
    if (m_rose) m_riseAfter = std::min(m_riseAfter * 2, kLongestRiseWait);
    m_rose = false;
    m_average *= static_cast<double>(next * next) / static_cast<double>(m_scale * m_scale);
    m_scale = next;
    m_sinceChange = 0;
  } else if (m_average < kTarget * 1.02 && m_sinceChange >= m_riseAfter && m_scale < 1.0f) {
    m_scale = quantised(m_scale + 2.0f * kStep);
    m_sinceChange = 0;
    m_rose = true;
  }
}

} // namespace engine
