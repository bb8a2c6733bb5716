#include "vehicle/controls/ChaseRig.h"

#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

namespace vehicle {
namespace {

/// Share of the remaining gap that stays after dt at `rate`: exact for any
/// split of dt into frames, which is what makes the damping frame-rate free.
float keep(float rate, float dt) { return std::exp(-std::max(rate, 0.0f) * dt); }

float wrapDegrees(float a) { return a - 360.0f * std::floor((a + 180.0f) / 360.0f); }

bool finite(glm::vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

glm::quat viewRotation(float carYaw, const ChaseView& v) {
  return engine::Transform::quatFromEuler({v.pitchAngle, carYaw + v.yawAngle + v.viewAngle, 0.0f});
}

} // namespace

CameraPose ChaseRig::idealPose(glm::vec3 carPosition, float carYaw, const ChaseView& view) {
  CameraPose p;
  p.rotation = viewRotation(carYaw, view);
  // Distance is measured along the ground and height straight up, so the
  // car's own camera configuration means the same at any pitch; with the usual
  // values the line of sight meets the ground just at the car.
  const glm::vec3 back = engine::Transform::quatFromEuler({0.0f, carYaw + view.yawAngle + view.viewAngle, 0.0f}) *
                         glm::vec3(0.0f, 0.0f, -1.0f);
  p.position = carPosition + glm::vec3(0.0f, view.height, 0.0f) + back * view.distance;
  return p;
}

CameraPose ChaseRig::update(glm::vec3 carPosition, float carYaw, const ChaseView& view, float dt,
                            const SightProbe& probe) {
  if (!std::isfinite(dt) || dt < 0.0f) dt = 0.0f;
  if (!std::isfinite(carYaw)) carYaw = m_yaw;
  if (!finite(carPosition)) carPosition = m_followed;

  bool jump = !m_haveState || glm::length(carPosition - m_followed) > m_settings.snapDistance;
  if (jump) {
    m_followed = carPosition;
    m_yaw = carYaw;
  } else {
    m_followed = carPosition + (m_followed - carPosition) * keep(m_settings.positionRate, dt);
    m_yaw = carYaw - wrapDegrees(carYaw - m_yaw) * keep(m_settings.yawRate, dt);
  }
  // A new view from the course's buttons is shown at once, not zoomed into.
  if (!(view == m_lastView)) jump = true;
  m_lastView = view;
  m_haveState = true;

  const CameraPose ideal = idealPose(m_followed, m_yaw, view);
  const glm::vec3 from =
      m_followed + glm::vec3(0.0f, std::min(m_settings.sightHeight, std::max(view.height, 0.0f)), 0.0f);
  const glm::vec3 line = ideal.position - from;
  const float full = glm::length(line);
  if (full < 1e-4f) {
    m_reach = full;
    return ideal;
  }
  float allowed = full;
  if (probe) {
    if (std::optional<float> hit = probe(from, ideal.position); hit && std::isfinite(*hit))
      allowed = std::clamp(*hit - m_settings.wallMargin, std::min(m_settings.minReach, full), full);
  }
  if (jump || allowed <= m_reach)
    m_reach = allowed;
  else
    m_reach = allowed + (m_reach - allowed) * keep(m_settings.reachOutRate, dt);

  CameraPose pose = ideal;
  pose.position = from + line * (m_reach / full);
  return pose;
}

} // namespace vehicle
