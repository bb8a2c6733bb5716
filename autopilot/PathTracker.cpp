#include "autopilot/PathTracker.h"

#include <algorithm>
#include <cmath>

namespace autopilot {

void PathTracker::setPath(std::vector<PathPoint> points) {
  m_path = std::move(points);
  m_s.assign(m_path.size(), 0.0f);
  for (size_t i = 1; i < m_path.size(); ++i)
    m_s[i] = m_s[i - 1] + std::hypot(m_path[i].rear.x - m_path[i - 1].rear.x, m_path[i].rear.z - m_path[i - 1].rear.z);
  m_index = 0;
}

// The last point driven in the same direction as the point after `from`.
size_t PathTracker::legEnd(size_t from) const {
  const size_t n = m_path.size();
  if (from + 1 >= n) return n - 1;
  const int dir = m_path[from + 1].direction;
  size_t i = from + 1;
  while (i + 1 < n && m_path[i + 1].direction == dir) ++i;
  return i;
}

TrackerOutput PathTracker::update(const CarState& car, float dt) {
  (void)dt;
  TrackerOutput out;
  if (m_path.size() < 2) {
    out.finished = true;
    out.input.brake = 1.0f;
    return out;
  }
  if (m_index + 1 >= m_path.size()) {
    // On the last point: finished once standing.
    out.input.brake = 1.0f;
    out.finished = std::fabs(car.speed) < 0.15f;
    return out;
  }
  const size_t n = m_path.size();
  size_t end = legEnd(m_index);
  const int dir = m_path[std::min(m_index + 1, n - 1)].direction;
  out.wantGear = dir < 0 ? -1 : 0;

  // Progress: the nearest point a little way ahead on this stretch, never back.
  const glm::vec2 p{car.rear.x, car.rear.z};
  size_t best = m_index;
  float bestD = 1e30f;
  for (size_t i = m_index; i <= end && i < m_index + 60; ++i) {
    const float d = glm::length(glm::vec2(m_path[i].rear.x, m_path[i].rear.z) - p);
    if (d < bestD) {
      bestD = d;
      best = i;
    }
  }
  m_index = best;
  const PathPoint& near = m_path[m_index];
  const glm::vec2 along{std::sin(near.rear.yaw), std::cos(near.rear.yaw)};
  const glm::vec2 off = p - glm::vec2(near.rear.x, near.rear.z);
  out.lateralError = off.x * along.y - off.y * along.x;
  out.headingError = wrapAngle(car.rear.yaw - near.rear.yaw);

  const float left = m_s[end] - m_s[m_index];
  // Beyond the stretch's end along its last heading counts as negative distance left.
  const PathPoint& last = m_path[end];
  const glm::vec2 lastDir = glm::vec2(std::sin(last.rear.yaw), std::cos(last.rear.yaw)) * static_cast<float>(dir);
  const float past = glm::dot(p - glm::vec2(last.rear.x, last.rear.z), lastDir);
  // Overshooting the end counts only near it: a long stretch may end beside where it starts.
  const bool atEnd = (left < m_set.stopWithin && past > -m_set.stopWithin) || (past > 0.0f && left < 2.0f);
  const float v = car.speed * static_cast<float>(dir); // speed along the stretch's direction

  // The wheels turn slowly: while braking to a stop they keep the curve of the path,
  // and standing they are set for the stretch ahead, so it starts on its line.
  const auto steerFor = [&car](float curvature) {
    return std::clamp(std::atan(curvature * car.wheelbase) / std::max(car.steerLock, 0.1f), -1.0f, 1.0f);
  };
  if (atEnd) {
    out.input.brake = 1.0f;
    out.input.steer = steerFor(m_path[m_index].curvature);
    if (std::fabs(car.speed) < 0.15f) {
      if (end + 1 >= n) {
        m_index = n - 1;
        out.finished = true;
        return out;
      }
      // Next stretch: the gearbox must be in its direction before we go.
      m_index = end;
      const int nextDir = m_path[end + 1].direction;
      out.wantGear = nextDir < 0 ? -1 : 0;
      out.input.steer = steerFor(m_path[end + 1].curvature);
      out.nextStretch = true;
    }
    return out;
  }
  if ((dir < 0) != (car.gear < 0) || car.shifting) {
    out.input.brake = 1.0f;
    out.input.steer = steerFor(m_path[std::min(m_index + 1, n - 1)].curvature);
    return out;
  }

  // Steering: the path's own curvature, and the error fed back: the car's distance beside the path
  // and its heading off it, damped critically along the distance driven, softer with speed. The
  // same law mirrored drives backwards. The wheels turn at a limited rate, so the curvature is
  // averaged over the distance they need to swing across (centred a little ahead): they then
  // follow a step of the path as a ramp centred on it instead of lagging behind it.
  const float vabs = std::fabs(car.speed);
  {
    const float centre = m_s[m_index] + m_set.steerPreview;
    const float half = 0.5f * std::max(0.2f, vabs * m_set.steerSwing / std::max(car.steerRate, 0.5f));
    size_t a = m_index;
    while (a > 0 && m_path[a].direction == dir && m_s[a - 1] >= centre - half) --a;
    float sum = 0.0f;
    int count = 0;
    for (size_t j = a; j <= end && m_s[j] <= centre + half; ++j) {
      sum += m_path[j].curvature;
      ++count;
    }
    const float kappaPath = count ? sum / static_cast<float>(count) : m_path[std::min(m_index + 1, end)].curvature;
    const float kHeading = m_set.headingGain / (1.0f + m_set.gainFadePerSpeed * vabs);
    const float kLateral = 0.25f * kHeading * kHeading;
    const float e = std::clamp(out.lateralError, -1.0f, 1.0f);
    const float kappa = kappaPath - kLateral * e - static_cast<float>(dir) * kHeading * out.headingError;
    out.input.steer = steerFor(kappa);
  }

  // Speed: the least of cruise, what the curves ahead allow, and what stops in time.
  float vt = dir < 0 ? m_set.reverseSpeed : m_set.cruise;
  for (size_t j = m_index; j <= end; ++j) {
    const float d = m_s[j] - m_s[m_index];
    if (d > 25.0f) break;
    const float k = std::fabs(m_path[j].curvature);
    if (k > 1e-3f) vt = std::min(vt, std::sqrt(m_set.lateralAccel / k + 2.0f * m_set.braking * d));
    // The lock shrinks with speed: slow enough that a tight curve leaves the steering room to correct.
    if (k > 1e-3f && car.steerLockSlow > car.steerLockFast) {
      const float need = std::atan(k * car.wheelbase) / m_set.lockShare;
      const float share = (car.steerLockSlow - need) / (car.steerLockSlow - car.steerLockFast);
      const float vLock = std::max(m_set.creep, car.lockFadeSpeed * std::clamp(share, 0.0f, 1.0f));
      vt = std::min(vt, std::sqrt(vLock * vLock + 2.0f * m_set.braking * d));
    }
    // Where the curvature jumps the wheels must swing across in the distance the steering can follow.
    if (j > m_index) {
      const float swing = std::fabs(std::atan(m_path[j].curvature * car.wheelbase) -
                                    std::atan(m_path[j - 1].curvature * car.wheelbase)) /
                          std::max(car.steerLock, 0.1f);
      if (swing > 0.05f) {
        const float vSwing = std::max(car.steerRate, 0.5f) * m_set.swingDistance / swing;
        vt = std::min(vt, std::sqrt(vSwing * vSwing + 2.0f * m_set.braking * d));
      }
    }
  }
  vt = std::min(vt, std::max(m_set.creep, std::sqrt(2.0f * m_set.braking * std::max(left - m_set.stopWithin, 0.0f))));
  if (left < 0.6f) vt = std::min(vt, 0.5f);
  // Into the bay: slow, and slower still as the distance left falls, so the steering keeps up.
  if (end + 1 >= n) vt = std::min(vt, m_set.parkSpeed + m_set.parkSpeedPerMetre * left);
  out.targetSpeed = vt;

  // Standing, the wheels are turned to the path first, as a driver does in a car park: a car that
  // sets off while they swing across from the last stretch's lock lags the curve all the way round.
  if (std::fabs(car.speed) < m_set.drySteerBelow && std::fabs(car.steerNow - out.input.steer) > m_set.drySteerGap) {
    out.input.brake = 1.0f;
    return out;
  }

  const float err = vt - v;
  if (v < -0.3f) {
    out.input.brake = 1.0f; // rolling the wrong way
  } else if (err >= 0.0f && car.pedalLimit > 0.0f) {
    // The pedal is a speed request: ask for the target (plus the fade), and a little more while far below it.
    const float ask = std::min(vt + car.pedalFade + 0.5f * err, car.pedalLimit);
    out.input.throttle = std::clamp(std::pow(ask / car.pedalLimit, 1.0f / car.pedalExponent), 0.0f, 1.0f);
  } else if (err >= 0.0f) {
    out.input.throttle = std::clamp(0.25f + 0.35f * err, 0.0f, 1.0f);
  } else if (err < -0.4f) {
    out.input.brake = std::clamp(-0.3f * err, 0.05f, 1.0f);
  }
  return out;
}

} // namespace autopilot
