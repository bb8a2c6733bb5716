// The wheel model: ray suspension, spring and damper, tyre forces.
//
// Tyre forces are computed as the force that would cancel the contact patch's
// sliding in one step (including gravity's pull along the ground), limited by
// what the tyre can give: brakes and rolling resistance along the rolling
// direction, the sideways friction curve across it, and a friction circle for
// both. Because the limit, not a spring, sets the force, a braked car on a slope
// stays put instead of creeping, and slow manoeuvres have no jitter.
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/physics/WheelRayCaster.h"

#include <glm/gtc/matrix_access.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979f;
// Part of the sliding the sideways force removes per step: below 1 keeps four
// wheels that each correct their own share from overshooting together.
constexpr float kLateralRelax = 0.8f;
// Below this rolling speed (m/s) the sideways slip is measured against it instead.
constexpr float kSlipSpeedFloor = 3.0f;
// Below this ground speed (m/s) the tyre holds with its full static grip.
constexpr float kHoldSpeed = 0.5f;

struct WheelState {
  WheelCollider* w = nullptr;
  glm::vec3 c{0.0f}, up{0, 1, 0};
  glm::quat rot{1, 0, 0, 0};
  float r = 0, d = 0;
  ColliderRec* ground = nullptr;
  glm::vec3 point{0.0f}, normal{0, 1, 0};
  float length = 0;
  float load = 0;
};

float curveValue(const WheelFrictionCurve& c, float slip) { return c.evaluate(slip); }

} // namespace

float WheelFrictionCurve::evaluate(float slip) const {
  const float s = std::fabs(slip);
  float v;
  if (extremumSlip > 0.0f && s < extremumSlip) {
    // Smooth rise: grip grows linearly at first and flattens at the peak.
    const float t = s / extremumSlip;
    v = extremumValue * t * (2.0f - t);
  } else if (asymptoteSlip > extremumSlip && s < asymptoteSlip) {
    v = extremumValue + (asymptoteValue - extremumValue) * (s - extremumSlip) / (asymptoteSlip - extremumSlip);
  } else {
    v = asymptoteValue;
  }
  return std::max(v, 0.0f) * std::max(stiffness, 0.0f);
}

void PhysicsSystem::Impl::stepWheels(float dt) {
  if (dt <= 0.0f) return;
  const glm::vec3 g = toGlm(world.getGravity());
  const float gLen = glm::length(g);
  static thread_local std::vector<WheelState> states;
  static thread_local WheelRayCaster rays;
  for (auto& bp : bodies) {
    BodyRec& b = *bp;
    if (b.wheels.empty()) continue;
    if (!b.inWorld || !b.rb) {
      for (WheelCollider* w : b.wheels) w->m_grounded = false;
      continue;
    }
    btRigidBody* rb = b.rb.get();
    const btVector3 com = rb->getCenterOfMassPosition();
    const float mass = b.body->mass();
    const size_t n = b.wheels.size();
    states.assign(n, WheelState{});

    // Wheel frames: the parent's world frame once for all wheels that share it
    // (the same products the transform would form for each).
    btVector3 aabbMin(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT), aabbMax = -aabbMin;
    const Transform* parent = nullptr;
    glm::mat4 parentMatrix(1.0f);
    glm::quat parentRotation(1, 0, 0, 0);
    for (size_t i = 0; i < n; ++i) {
      WheelState& s = states[i];
      WheelCollider& w = *b.wheels[i];
      s.w = &w;
      const Transform& t = w.transform();
      if (t.parent() != parent || i == 0) {
        parent = t.parent();
        parentMatrix = parent ? parent->localToWorldMatrix() : glm::mat4(1.0f);
        parentRotation = parent ? parent->rotation() : glm::quat(1, 0, 0, 0);
      }
      const glm::mat4 m = parent ? parentMatrix * t.localMatrix() : t.localMatrix();
      const float scale = std::max(glm::length(glm::vec3(glm::column(m, 1))), 1e-3f);
      s.c = glm::vec3(m * glm::vec4(w.m_center, 1.0f));
      s.rot = parent ? parentRotation * t.localRotation() : t.localRotation();
      s.up = s.rot * glm::vec3(0, 1, 0);
      s.r = std::max(w.m_radius, 0.01f) * scale;
      s.d = std::max(w.m_suspensionDistance, 0.0f) * scale;
      const btVector3 top = toBt(s.c), bottom = toBt(s.c - s.up * (s.d + s.r));
      aabbMin.setMin(top);
      aabbMin.setMin(bottom);
      aabbMax.setMax(top);
      aabbMax.setMax(bottom);
    }

    // Suspension rays: one broadphase query for the car, then each ray against what it found.
    rays.gather(*this, &b, aabbMin, aabbMax);
    float totalLoad = 0.0f;
    for (size_t i = 0; i < n; ++i) {
      WheelState& s = states[i];
      WheelCollider& w = *s.w;
      const float reach = s.d + s.r;
      WheelRayCaster::Hit hit;
      if (rays.cast(*this, toBt(s.c), toBt(s.c - s.up * reach), hit)) {
        s.ground = hit.collider;
        s.point = s.c - s.up * (hit.fraction * reach);
        s.normal = glm::normalize(toGlm(hit.normal));
        s.length = std::clamp(hit.fraction * reach - s.r, 0.0f, s.d);
        const float x = s.d - s.length;
        const float spring = w.m_spring * (x - w.m_targetPosition * s.d) + mass * gLen / static_cast<float>(n);
        const float speed = w.m_lastLength >= 0.0f ? (w.m_lastLength - s.length) / dt : 0.0f;
        s.load = std::max(spring + w.m_damper * speed, 0.0f);
        totalLoad += s.load;
      }
    }

    const bool dynamic = !b.kinematic;
    bool asleep = rb->getActivationState() == ISLAND_SLEEPING;

    for (size_t i = 0; i < n; ++i) {
      WheelState& s = states[i];
      WheelCollider& w = *s.w;
      float omega = w.m_rpm * (2.0f * kPi / 60.0f);
      const float inertia = std::max(0.5f * w.m_mass * s.r * s.r, 0.01f);
      if (!s.ground) {
        // In the air the wheel spins freely: motor drives it, brake and bearings slow it.
        omega += w.m_motorTorque / inertia * dt;
        const float stop = w.m_brakeTorque / inertia * dt;
        omega = std::fabs(omega) <= stop ? 0.0f : omega - std::copysign(stop, omega);
        omega *= 0.995f;
        w.m_grounded = false;
        w.m_compression = 0.0f;
        w.m_lastLength = s.d;
        w.m_hit = WheelHit{};
        w.m_rpm = omega * 60.0f / (2.0f * kPi);
        w.m_spinAngle = std::fmod(w.m_spinAngle + omega * dt * 180.0f / kPi, 360.0f);
        continue;
      }

      const glm::quat steer = glm::angleAxis(glm::radians(w.m_steerAngle), glm::vec3(0, 1, 0));
      glm::vec3 fwd = s.rot * steer * glm::vec3(0, 0, 1);
      fwd -= s.normal * glm::dot(fwd, s.normal);
      if (glm::length(fwd) < 1e-4f) fwd = glm::vec3(0, 0, 1);
      fwd = glm::normalize(fwd);
      const glm::vec3 side = glm::normalize(glm::cross(s.normal, fwd));

      glm::vec3 v = toGlm(rb->getVelocityInLocalPoint(toBt(s.point) - com));
      if (s.ground->owner && s.ground->owner->rb && !s.ground->owner->kinematic) {
        const btRigidBody* gb = s.ground->owner->rb.get();
        v -= toGlm(gb->getVelocityInLocalPoint(toBt(s.point) - gb->getCenterOfMassPosition()));
      }
      const float vL = glm::dot(v, fwd);
      const float vS = glm::dot(v, side);
      const float mEff = totalLoad > 0.0f ? mass * s.load / totalLoad : 0.0f;

      // Rolling direction: drive, then brakes and rolling resistance resist up to their limit.
      const float drive = w.m_motorTorque / s.r;
      const float resist = w.m_brakeTorque / s.r + w.m_rollingResistance * s.load;
      const float stopL = -mEff * (vL / dt + glm::dot(g, fwd));
      float fL = drive + std::clamp(stopL - drive, -resist, resist);

      // Across: the friction curve by slip angle, with full static grip when nearly still.
      const float slipS = vS / std::max(std::fabs(vL), kSlipSpeedFloor);
      const float groundSpeed = std::sqrt(vL * vL + vS * vS);
      const float hold = std::clamp(1.0f - groundSpeed / kHoldSpeed, 0.0f, 1.0f);
      const float peakS = w.m_sidewaysFriction.extremumValue * w.m_sidewaysFriction.stiffness;
      const float capS = std::max(curveValue(w.m_sidewaysFriction, slipS), peakS * hold) * s.load;
      const float stopS = -mEff * (vS / dt * kLateralRelax + glm::dot(g, side));
      float fS = std::clamp(stopS, -capS, capS);

      // Friction circle: past the peak the tyre slides and gives less.
      const float peak = std::max(w.m_forwardFriction.extremumValue * w.m_forwardFriction.stiffness, 1e-3f) * s.load;
      const float mag = std::sqrt(fL * fL + fS * fS);
      float over = 1.0f;
      if (mag > peak && mag > 0.0f) {
        over = mag / peak;
        const float slide = w.m_forwardFriction.asymptoteValue / std::max(w.m_forwardFriction.extremumValue, 1e-3f);
        const float k = peak / mag * (1.0f + (slide - 1.0f) * std::clamp(over - 1.0f, 0.0f, 1.0f));
        fL *= k;
        fS *= k;
      }

      // Spin: rolling with the ground, spinning up under too much drive, locking under too much brake.
      omega = vL / s.r;
      if (over > 1.0f && std::fabs(drive) > resist)
        omega += std::copysign(std::min(over - 1.0f, 1.0f) * 4.0f, drive) / s.r;
      else if (over > 1.0f && w.m_brakeTorque > 0.0f && std::fabs(vL) > 0.5f)
        omega = 0.0f;

      const float vRef = std::max(std::fabs(vL), 1.0f);
      w.m_grounded = true;
      w.m_compression = s.d > 0.0f ? (s.d - s.length) / s.d : 1.0f;
      w.m_lastLength = s.length;
      WheelHit& h = w.m_hit;
      h.collider = s.ground->collider;
      h.gameObject = &s.ground->collider->gameObject();
      if (h.tag != h.gameObject->tag()) h.tag = h.gameObject->tag();
      h.point = s.point;
      h.normal = s.normal;
      h.forwardDir = fwd;
      h.sidewaysDir = side;
      h.force = s.load;
      h.forwardSlip = (omega * s.r - vL) / vRef;
      h.sidewaysSlip = vS / vRef;
      w.m_rpm = omega * 60.0f / (2.0f * kPi);
      w.m_spinAngle = std::fmod(w.m_spinAngle + omega * dt * 180.0f / kPi, 360.0f);

      if (!dynamic) continue;
      // A sleeping car wakes when it is driven or its brakes can no longer hold it.
      if (asleep && (w.m_motorTorque != 0.0f || std::fabs(mEff * glm::dot(g, fwd)) > resist)) {
        rb->activate(true);
        asleep = false;
      }
      if (asleep) continue;
      // The spring pushes along the ground normal: along the body's tilted up it
      // would add a sideways share the hold above does not cancel.
      const glm::vec3 force = s.normal * s.load + fwd * fL + side * fS;
      rb->applyForce(toBt(force), toBt(s.point) - com);
    }
  }
}

} // namespace engine
