#include "vehicle/controls/DriverInputMixer.h"

#include <algorithm>
#include <cmath>

namespace vehicle {
namespace {

float unit(float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f; }
float signedUnit(float v) { return std::isfinite(v) ? std::clamp(v, -1.0f, 1.0f) : 0.0f; }

/// The stronger of two steering requests wins; neither cancels the other.
float stronger(float a, float b) { return std::abs(a) >= std::abs(b) ? a : b; }

/// Pedal over the one that holds the present speed, so a press while rolling drives at once.
constexpr float kPickUp = 0.15f;

} // namespace

DriverInputMixer::DriverInputMixer(DriverInputMixerSettings settings)
    : m_settings(settings), m_steer(settings.steering), m_throttle(settings.pedals), m_brake(settings.pedals) {}

void DriverInputMixer::reset() {
  m_steer.reset();
  m_throttle.reset();
  m_brake.reset();
  m_otherWayHeld = 0.0f;
  m_otherWayDown = false;
  m_otherWayFromRest = false;
  m_acceleratorHeld = 0.0f;
}

MixResult DriverInputMixer::update(const ControlRequests& r, const CarState& car, float dt) {
  dt = std::isfinite(dt) ? std::max(dt, 0.0f) : 0.0f;
  const float forward = unit(r.directForward);
  const float back = unit(r.directBack);
  const bool reverse = car.gear < 0;

  MixResult out;
  // Direct controls: accelerator and brake depend on the direction engaged.
  const float directThrottle = reverse ? back : forward;
  const float directBrake = reverse ? forward : back;

  // Asking the other way, and only that way, on a press that began at a standstill changes
  // direction; a press that began while rolling is the brake that stopped the car, and holds it.
  const float otherWay = reverse ? forward : back;
  const float sameWay = reverse ? back : forward;
  const bool standing = std::isfinite(car.speedKmh) && std::abs(car.speedKmh) < m_settings.standstillKmh;
  const bool otherWayDown = otherWay > m_settings.heldThreshold && sameWay <= m_settings.heldThreshold;
  if (otherWayDown && !m_otherWayDown) m_otherWayFromRest = standing;
  m_otherWayDown = otherWayDown;
  if (otherWayDown && m_otherWayFromRest && standing) {
    m_otherWayHeld += dt;
    if (m_otherWayHeld >= m_settings.reverseDelay) {
      out.shiftTo = reverse ? 0 : -1;
      m_otherWayHeld = 0.0f;
      // The same press now drives the new way; it does not shift back.
      m_otherWayFromRest = false;
    }
  } else {
    m_otherWayHeld = 0.0f;
  }

  // A key is all or nothing: held, it creeps first and builds up after.
  float stagedThrottle = directThrottle;
  const float along = std::isfinite(car.speedKmh) ? (reverse ? -car.speedKmh : car.speedKmh) : 0.0f;
  if (directThrottle > 0.05f) {
    // The creep is for moving off: rolling on already, the press picks up where the car is.
    const float cruise = std::isfinite(car.cruisePedal) ? std::clamp(car.cruisePedal, 0.0f, 1.0f) : 0.0f;
    // Only faster than the creep drives: pulsing the key at a creep still edges the car on.
    if (m_acceleratorHeld == 0.0f && along >= m_settings.standstillKmh && cruise > m_settings.creepPedal + kPickUp &&
        m_settings.buildUpRate > 0.0f) {
      m_acceleratorHeld =
          m_settings.creepSeconds + std::max(cruise + kPickUp - m_settings.creepPedal, 0.0f) / m_settings.buildUpRate;
      m_throttle.raiseTo(cruise);
    }
    m_acceleratorHeld += dt;
    const float built = std::max(m_acceleratorHeld - m_settings.creepSeconds, 0.0f) * m_settings.buildUpRate;
    stagedThrottle = std::min(directThrottle, std::min(m_settings.creepPedal + built, 1.0f));
  } else {
    m_acceleratorHeld = 0.0f;
  }

  const float speed = std::isfinite(car.speedKmh) ? std::abs(car.speedKmh) : 0.0f;
  const float fast = m_settings.fastSteerKmh > 0.0f ? std::min(speed / m_settings.fastSteerKmh, 1.0f) : 1.0f;
  const float steerScale = 1.0f + (m_settings.fastSteerShare - 1.0f) * fast;

  out.input.throttle = m_throttle.update(std::max(stagedThrottle, unit(r.pedalGas)), dt);
  out.input.brake = m_brake.update(std::max(directBrake, unit(r.pedalBrake)), dt);
  const float direct = signedUnit(r.directSteer);
  const float screen = signedUnit(r.screenSteer);
  const bool screenLeads = stronger(direct, screen) == screen && screen != direct;
  const float rate = screenLeads && std::isfinite(r.screenSteerRate) ? r.screenSteerRate : 1.0f;
  out.input.steer = m_steer.update(stronger(direct, screen), dt, steerScale * rate);
  out.input.handbrake = r.handbrake;
  return out;
}

} // namespace vehicle
