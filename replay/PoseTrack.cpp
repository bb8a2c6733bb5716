/*
 * Turns poses arriving at uneven frame times into evenly spaced, quantised samples and reads them
 * back at any time. Sample n stands for n / kSamplesPerSecond seconds, so no times are kept and
 * the sample count alone tells which is due next. record() blends the unquantised poses of two
 * calls; at() blends two stored samples.
 */
#include "replay/PoseTrack.h"

#include <cmath>
#include <utility>

namespace replay {
namespace {

constexpr float kCentimetres = 100.0f;
constexpr float kTurnUnits = 65536.0f / 360.0f;

std::int32_t centimetres(float metres) {
  // Far beyond any course: clamped rather than overflowing.
  const float cm = std::round(metres * kCentimetres);
  // Clamped before the cast, as converting a float outside the integer's range is undefined.
  return static_cast<std::int32_t>(std::fmax(-1.0e9f, std::fmin(1.0e9f, cm)));
}

std::uint16_t turnUnits(float degrees) {
  if (!std::isfinite(degrees)) return 0;
  const float turns = degrees / 360.0f;
  const float wrapped = (turns - std::floor(turns)) * 65536.0f;
  // -90 degrees wraps to 0.75 of a turn, 49152. The mask turns a value rounded up to 65536 back
  // into 0.
  return static_cast<std::uint16_t>(static_cast<std::uint32_t>(std::lround(wrapped)) & 0xffffu);
}

// Angles between two samples go the short way round.
float lerpAngle(std::uint16_t a, std::uint16_t b, float f) {
  // The difference wraps at 16 bits and is read as signed: from 65000 to 500 it is +1036, not
  // -64500.
  const auto delta = static_cast<std::int16_t>(static_cast<std::uint16_t>(b - a));
  return (static_cast<float>(a) + static_cast<float>(delta) * f) / kTurnUnits;
}

glm::vec3 lerpEuler(const glm::vec3& a, const glm::vec3& b, float f) {
  glm::vec3 r;
  for (int i = 0; i < 3; ++i) {
    // From 350 to 10 degrees d is -340, then +20, so halfway gives 360; turnUnits() wraps such
    // results.
    float d = std::fmod(b[i] - a[i], 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d < -180.0f) d += 360.0f;
    r[i] = a[i] + d * f;
  }
  return r;
}

} // namespace

QuantisedPose quantise(const Pose& p) {
  const bool finite = std::isfinite(p.position.x) && std::isfinite(p.position.y) && std::isfinite(p.position.z);
  // One bad coordinate sends the whole position to the origin; angles are checked one by one.
  const glm::vec3 pos = finite ? p.position : glm::vec3(0.0f);
  return {centimetres(pos.x), centimetres(pos.y), centimetres(pos.z),
          turnUnits(p.euler.x), turnUnits(p.euler.y), turnUnits(p.euler.z)};
}

Pose unquantise(const QuantisedPose& q) {
  return {glm::vec3(static_cast<float>(q.x), static_cast<float>(q.y), static_cast<float>(q.z)) / kCentimetres,
          glm::vec3(static_cast<float>(q.pitch), static_cast<float>(q.yaw), static_cast<float>(q.roll)) / kTurnUnits};
}

void PoseTrack::clear() {
  m_samples.clear();
  m_lastTime = -1.0f;
}

void PoseTrack::setSamples(std::vector<QuantisedPose> samples) {
  m_samples = std::move(samples);
  // A negative last time makes the next record() start afresh instead of adding to these samples.
  m_lastTime = -1.0f;
}

void PoseTrack::record(float t, const Pose& pose) {
  if (!std::isfinite(t)) return;
  // A millisecond's grace: a clock summed from frame times lands a hair short of a sample's time.
  constexpr float kGrace = 1.0e-3f;
  if (t + kGrace < m_lastTime) clear();
  // The first pose becomes sample 0 whatever t is; a late first call fills the samples up to t
  // with that same pose.
  if (m_lastTime < 0.0f) {
    m_samples.clear();
    m_samples.push_back(quantise(pose));
    m_lastTime = 0.0f;
    m_lastPose = pose;
    if (t <= kGrace) return;
  }
  const float rate = static_cast<float>(kSamplesPerSecond);
  for (;;) {
    const float next = static_cast<float>(m_samples.size()) / rate;
    if (next > t + kGrace) break;
    const float span = t - m_lastTime;
    // With calls at 0.25 s and 0.35 s, the sample due at 0.3 s gets f = 0.5.
    const float f = span > 1.0e-6f ? std::fmin(1.0f, std::fmax(0.0f, (next - m_lastTime) / span)) : 1.0f;
    m_samples.push_back(quantise({m_lastPose.position + (pose.position - m_lastPose.position) * f,
                                  lerpEuler(m_lastPose.euler, pose.euler, f)}));
  }
  m_lastTime = t;
  m_lastPose = pose;
}

Pose PoseTrack::at(float t) const {
  if (m_samples.empty()) return {};
  const float s = std::isfinite(t) ? std::fmax(0.0f, t * static_cast<float>(kSamplesPerSecond)) : 0.0f;
  const auto last = m_samples.size() - 1;
  const float whole = std::floor(s);
  // Compared as floats before the cast, so a huge t cannot overflow the index, and i + 1 below
  // stays in range.
  if (whole >= static_cast<float>(last)) return unquantise(m_samples[last]);
  const auto i = static_cast<std::size_t>(whole);
  const float f = s - whole;
  const QuantisedPose& a = m_samples[i];
  const QuantisedPose& b = m_samples[i + 1];
  const Pose pa = unquantise(a), pb = unquantise(b);
  return {pa.position + (pb.position - pa.position) * f,
          {lerpAngle(a.pitch, b.pitch, f), lerpAngle(a.yaw, b.yaw, f), lerpAngle(a.roll, b.roll, f)}};
}

float PoseTrack::duration() const {
  // The samples bound one interval fewer than their count: 21 samples last 2 s.
  return m_samples.empty() ? 0.0f : static_cast<float>(m_samples.size() - 1) / static_cast<float>(kSamplesPerSecond);
}

} // namespace replay
