#include "vehicle/VehicleController.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WheelCollider.h"
#include "vehicle/CarBuilder.h"
#include "vehicle/HandlingPreset.h"
#include "vehicle/VehicleSettings.h"

#include <algorithm>
#include <cmath>

namespace vehicle {

namespace {

constexpr float kDrivelineEfficiency = 0.9f;
constexpr float kFrontBrakeShare = 1.0f; // front wheels get the full brake torque
constexpr float kRearBrakeShare = 0.7f;  // rear a bit less, so the car stays straight
// Timers count in physics steps of 1/60 s; this absorbs float rounding.
constexpr float kTimeEpsilon = 1e-4f;
// Revs settle after a change before the gearbox may change again (no hunting).
constexpr float kAutoShiftPause = 0.6f;
// Engine braking lets go below this pace (km/h): the car rolls out the last few centimetres.
constexpr float kEngineBrakeFloorKmh = 1.5f;

// NaN and infinity become 0, which is a released pedal or centred steering, because clamp alone
// would let NaN through into the forces.
float clean(float v, float lo, float hi) { return std::isfinite(v) ? std::clamp(v, lo, hi) : 0.0f; }

// Wheels 0 and 1 are the front axle, 2 and 3 the rear; the steering and brake split rely on the
// same order.
bool isDriven(DriveType d, size_t wheel) {
  if (d == DriveType::AllWheel) return true;
  return d == DriveType::FrontWheel ? wheel < 2 : wheel >= 2;
}

} // namespace

void VehicleController::setSettings(const CarSettings& settings) {
  m_settings = validated(settings, "VehicleController");
  m_settingsDirty = true;
}

// Marking the settings dirty makes the next step configure the new body and wheels, which would
// otherwise keep their own values.
void VehicleController::setParts(engine::RigidBody* body, const std::array<engine::WheelCollider*, 4>& wheels) {
  m_body = body;
  m_wheels = wheels;
  m_settingsDirty = true;
}

void VehicleController::findParts() {
  if (!m_body) m_body = gameObject().getComponent<engine::RigidBody>();
  // Slot 0 stands for the whole set: while it is empty the search runs again and fills the slots
  // in the order found, so the front wheels must come first. Extra colliders are ignored, and
  // missing ones leave null slots that the loops skip.
  if (!m_wheels[0]) {
    auto found = gameObject().getComponentsInChildren<engine::WheelCollider>(true);
    for (size_t i = 0; i < m_wheels.size() && i < found.size(); ++i) m_wheels[i] = found[i];
  }
}

// Settings given to the constructor are stored unchecked, so they are validated here.
void VehicleController::awake() { m_settings = validated(m_settings, gameObject().name().c_str()); }

void VehicleController::start() { findParts(); }

void VehicleController::startEngine() {
  if (m_engineRunning) return;
  m_engineRunning = true;
  // An engine restarted while its revs are still falling keeps them if they are above idle.
  m_engineRpm = std::max(m_engineRpm, m_settings.idleRpm);
}

void VehicleController::stopEngine() { m_engineRunning = false; }

void VehicleController::startStopEngine() {
  if (m_engineRunning)
    stopEngine();
  else
    startEngine();
}

int VehicleController::gearCount() const { return static_cast<int>(m_settings.gearRatios.size()); }

// Reverse gives a negative ratio, an empty gear list gives 1, and a gear past the end gives the
// last ratio.
float VehicleController::gearRatio(int gear) const {
  if (gear < 0) return -m_settings.reverseRatio;
  if (m_settings.gearRatios.empty()) return 1.0f;
  return m_settings.gearRatios[static_cast<size_t>(std::min(gear, gearCount() - 1))];
}

void VehicleController::shiftTo(int gear) {
  gear = std::clamp(gear, -1, std::max(gearCount() - 1, 0));
  if (!m_shifting && gear == m_gear) return;
  // Repeating the pending request must not restart the timer, or a caller asking every frame would
  // never finish the shift. A different gear does restart it, even the one being left.
  if (m_shifting && gear == m_targetGear) return;
  m_targetGear = gear;
  m_shifting = true;
  // Even with a shift time of zero the gear changes only when updateGearbox next runs.
  m_shiftLeft = std::max(m_settings.shiftTime, 0.0f);
}

void VehicleController::setDriverInput(const DriverInput& input) { m_input = input; }

float VehicleController::speedKmh() const { return m_body ? glm::length(m_body->velocity()) * 3.6f : 0.0f; }

float VehicleController::forwardSpeedKmh() const {
  return m_body ? glm::dot(m_body->velocity(), transform().forward()) * 3.6f : 0.0f;
}

float VehicleController::pedalForSpeed(float forwardKmh) const {
  const CarSettings& s = m_settings;
  const bool reverse = targetGear() < 0;
  const float along = reverse ? -forwardKmh : forwardKmh;
  if (!std::isfinite(along) || along <= 0.0f) return 0.0f;
  const float limit = reverse ? s.reverseSpeedKmh : s.topSpeedKmh;
  const float exponent = reverse ? s.reversePedalExponent : s.pedalSpeedExponent;
  // The drive fades out over the last speedFadeKmh below the asked-for speed.
  return std::pow(std::clamp((along + s.speedFadeKmh) / limit, 0.0f, 1.0f), 1.0f / exponent);
}

float VehicleController::drivenWheelRpm() const {
  float sum = 0.0f;
  int count = 0;
  for (size_t i = 0; i < m_wheels.size(); ++i)
    if (m_wheels[i] && isDriven(m_settings.drive, i)) {
      sum += m_wheels[i]->rpm();
      ++count;
    }
  return count ? sum / static_cast<float>(count) : 0.0f;
}

// Torque climbs from 65% at idle to 100% at peakTorqueRpm, then falls towards 70% just below
// maxRpm, where it cuts to zero. Halfway between idle and peak it is 82.5%.
float VehicleController::engineTorqueAt(float rpm) const {
  const CarSettings& s = m_settings;
  if (rpm >= s.maxRpm) return 0.0f; // rev limiter
  if (rpm <= s.peakTorqueRpm) {
    const float t = std::clamp((rpm - s.idleRpm) / std::max(s.peakTorqueRpm - s.idleRpm, 1.0f), 0.0f, 1.0f);
    return s.maxEngineTorque * (0.65f + 0.35f * t);
  }
  const float t = (rpm - s.peakTorqueRpm) / std::max(s.maxRpm - s.peakTorqueRpm, 1.0f);
  return s.maxEngineTorque * (1.0f - 0.3f * t);
}

void VehicleController::applyHandling() {
  const HandlingPreset preset = VehicleSettings::global().handling;
  // The applied preset starts at -1, which matches no preset, so the first step applies
  // everything. Later a change of the global preset is picked up here without a call to the car.
  if (!m_settingsDirty && m_appliedPreset == static_cast<int>(preset)) return;
  configureWheels(m_wheels, m_settings);
  const HandlingTuning t = handlingTuning(preset, m_settings.tyreGrip);
  for (engine::WheelCollider* w : m_wheels)
    if (w) {
      w->setForwardFriction(t.forward);
      w->setSidewaysFriction(t.sideways);
    }
  if (m_body) {
    m_body->setMass(m_settings.mass);
    m_body->setCenterOfMass(m_settings.centerOfMass);
    m_body->setDrag(m_settings.drag);
    m_body->setAngularDrag(m_settings.angularDrag);
  }
  m_appliedPreset = static_cast<int>(preset);
  m_settingsDirty = false;
}

void VehicleController::updateGearbox(float dt, float forwardKmh, const DriverInput& in) {
  if (m_shifting) {
    m_shiftLeft -= dt;
    // A 0.1 s shift takes six steps; without the tolerance a rounding remainder could cost a
    // seventh.
    if (m_shiftLeft <= kTimeEpsilon) {
      m_shifting = false;
      m_gear = m_targetGear;
      m_sinceShift = 0.0f;
    }
    return;
  }
  m_sinceShift += dt;
  const bool still = std::fabs(forwardKmh) < 1.0f;
  if (!m_semiAutomatic && still) {
    // Automatic: the pedals pick the direction at a standstill.
    if (m_gear >= 0 && in.brake > 0.1f && in.throttle < 0.05f) return shiftTo(-1);
    if (m_gear < 0 && in.brake > 0.1f && in.throttle < 0.05f) return;
    if (m_gear < 0 && in.throttle > 0.1f) return shiftTo(0);
  }
  // Reverse is left only by a request or by the pedals at a standstill, never by revs.
  if (m_gear < 0 || m_neutral || !m_engineRunning || m_sinceShift < kAutoShiftPause) return;
  // Revs also rise when the car rolls backwards in a forward gear, so an upshift needs forward
  // motion.
  if (m_engineRpm > m_settings.upshiftRpm && m_gear < gearCount() - 1 && forwardKmh > 0.0f)
    shiftTo(m_gear + 1);
  else if (m_engineRpm < m_settings.downshiftRpm && m_gear > 0)
    shiftTo(m_gear - 1);
}

void VehicleController::applyToWheels(float dt, float forwardKmh, const DriverInput& in) {
  const CarSettings& s = m_settings;
  const HandlingTuning t = handlingTuning(VehicleSettings::global().handling, s.tyreGrip);
  const float speed = std::fabs(forwardKmh);

  // Steering follows the input at the preset's rate, slower with speed; full lock shrinks with speed.
  const float limitT = std::clamp(speed / std::max(s.steerLimitSpeedKmh, 1.0f), 0.0f, 1.0f);
  const float step = t.steerRate * (1.0f + (s.highSpeedSteerRateShare - 1.0f) * limitT) * dt;
  m_steerInput += std::clamp(in.steer - m_steerInput, -step, step);
  const float lock = s.maxSteerAngle + (s.highSpeedSteerAngle - s.maxSteerAngle) * limitT;
  m_steerAngle = m_steerInput * lock;

  // Automatic gearbox in reverse: the pedals swap roles.
  float throttle = in.throttle;
  float brake = in.brake;
  if (!m_semiAutomatic && m_gear < 0) std::swap(throttle, brake);

  // Engine.
  const bool connected = m_engineRunning && !m_neutral && !m_shifting;
  const float ratio = gearRatio(m_gear) * s.finalDrive;
  if (!m_engineRunning) {
    m_engineRpm = std::max(m_engineRpm - 3000.0f * dt, 0.0f);
  } else if (connected) {
    const float fromWheels = std::fabs(drivenWheelRpm() * ratio);
    // Below idle the clutch slips: revs rise with the throttle for a launch.
    const float launch = s.idleRpm + throttle * (s.peakTorqueRpm - s.idleRpm) * 0.5f;
    const float target = std::max(fromWheels, std::min(launch, s.maxRpm));
    m_engineRpm += (target - m_engineRpm) * std::min(1.0f, dt * 12.0f);
  } else if (m_shifting && !m_neutral) {
    // The clutch brings the revs to what the next gear will turn at.
    const float next = std::fabs(drivenWheelRpm() * gearRatio(m_targetGear) * s.finalDrive);
    m_engineRpm += (std::max(next, s.idleRpm) - m_engineRpm) * std::min(1.0f, dt * 12.0f);
  } else {
    const float target = s.idleRpm + throttle * (s.maxRpm - s.idleRpm);
    m_engineRpm += (target - m_engineRpm) * std::min(1.0f, dt / std::max(s.engineInertia, 0.05f));
  }
  m_engineRpm = std::min(m_engineRpm, s.maxRpm);

  // The speed the pedal asks for, along the gear's direction.
  const float limit = m_gear >= 0 ? s.topSpeedKmh : s.reverseSpeedKmh;
  const float wanted = limit * std::pow(throttle, m_gear >= 0 ? s.pedalSpeedExponent : s.reversePedalExponent);
  const float along = m_gear >= 0 ? forwardKmh : -forwardKmh;
  float drive = 0.0f;
  if (connected && throttle > 0.0f) {
    drive = throttle * engineTorqueAt(m_engineRpm) * std::fabs(ratio) * kDrivelineEfficiency;
    // The drive fades out over the last few km/h below the wanted speed.
    drive *= std::clamp((wanted - along) / s.speedFadeKmh, 0.0f, 1.0f);
    if (m_gear < 0) drive = -drive;
  }
  m_driveTorque = drive;
  // Easing off the pedal slows the car as lifting the foot would.
  const bool aboveWanted = along > wanted + s.speedFadeKmh;

  int driven = 0;
  for (size_t i = 0; i < m_wheels.size(); ++i)
    if (m_wheels[i] && isDriven(s.drive, i)) ++driven;

  // Engine braking while rolling in gear with the feet off (under the foot brake the brake does the
  // work: both together would lock the driven wheels), down to a walking pace, below which the car
  // rolls out to rest.
  float engineBrake = 0.0f;
  if (connected && (throttle <= 0.01f || aboveWanted) && brake <= 0.01f && along > std::max(wanted, kEngineBrakeFloorKmh))
    engineBrake = s.engineBraking * s.maxEngineTorque * (s.engineDragIdle + m_engineRpm / 1000.0f) *
                  std::fabs(ratio) / static_cast<float>(std::max(driven, 1));

  const bool holdStill = t.hillHold && m_engineRunning && throttle <= 0.01f && brake <= 0.01f && speed < 1.0f;
  float maxSlip = 0.0f;
  for (size_t i = 0; i < m_wheels.size(); ++i) {
    engine::WheelCollider* w = m_wheels[i];
    if (!w) continue;
    const bool front = i < 2;
    if (front) w->setSteerAngle(m_steerAngle);

    float motor = isDriven(s.drive, i) && driven > 0 ? drive / static_cast<float>(driven) : 0.0f;
    if (motor != 0.0f && t.tractionSlip > 0.0f && w->isGrounded()) {
      // Traction control: no more torque than the tyre can put down on this load.
      const engine::WheelFrictionCurve& grip = w->forwardFriction();
      const float radius = w->radius() * w->transform().lossyScale().y;
      const float limit = grip.extremumValue * grip.stiffness * w->lastHit().force * radius * (1.0f + t.tractionSlip);
      motor = std::clamp(motor, -limit, limit);
    }
    w->setMotorTorque(motor);

    float brakeTorque = brake * s.maxBrakeTorque * (front ? kFrontBrakeShare : kRearBrakeShare);
    if (!front && in.handbrake) brakeTorque += s.handbrakeTorque;
    if (isDriven(s.drive, i)) brakeTorque += engineBrake;
    if (holdStill) brakeTorque = std::max(brakeTorque, 0.5f * s.maxBrakeTorque);
    if (t.antiLock && brake > 0.0f && !in.handbrake && speed > 5.0f && w->isGrounded()) {
      // Anti-lock: the pedal never asks more than the tyre can hold, so the wheel keeps turning and steering.
      const engine::WheelFrictionCurve& grip = w->forwardFriction();
      const float radius = w->radius() * w->transform().lossyScale().y;
      brakeTorque = std::min(brakeTorque, grip.extremumValue * grip.stiffness * w->lastHit().force * radius);
    }
    w->setBrakeTorque(brakeTorque);
    maxSlip = std::max(maxSlip, w->slip());
  }
  m_wheelSlip = maxSlip;

  if (!m_body) return;
  // Air drag.
  const glm::vec3 v = m_body->velocity();
  if (glm::length(v) > 0.1f) m_body->addForce(-v * glm::length(v) * s.airDrag); // a parked car may sleep

  // Yaw assist: damp a turn rate beyond what the front wheels ask for (and the
  // tyres could give), so a slide is caught; it never adds rotation.
  if (t.yawAssist > 0.0f && speed > 10.0f) {
    const glm::vec3 up = transform().up();
    const float wheelbase = std::max(std::fabs(s.wheelPositions[0].z - s.wheelPositions[2].z), 0.5f);
    const float vF = forwardKmh / 3.6f;
    const float gripLimit = t.sideways.extremumValue * 9.81f / std::max(std::fabs(vF), 1.0f);
    const float wanted = std::clamp(vF * std::tan(glm::radians(m_steerAngle)) / wheelbase, -gripLimit, gripLimit);
    const float yawRate = glm::dot(m_body->angularVelocity(), up);
    const bool oversteer = yawRate * wanted < 0.0f || std::fabs(yawRate) > std::fabs(wanted);
    if (oversteer) {
      const float inertia = m_body->inertiaTensor().y;
      const float excess = yawRate - (yawRate * wanted < 0.0f ? 0.0f : wanted);
      m_body->addTorque(up * (-excess * std::min(t.yawAssist * dt, 1.0f) * inertia / dt));
    }
  }
}

void VehicleController::fixedUpdate() {
  findParts();
  if (!m_body) return;
  applyHandling();
  const float dt = static_cast<float>(engine().time().fixedDeltaTime());
  DriverInput in = driverInput();
  in.throttle = clean(in.throttle, 0.0f, 1.0f);
  in.brake = clean(in.brake, 0.0f, 1.0f);
  in.steer = clean(in.steer, -1.0f, 1.0f);
  if (!m_canControl) in = DriverInput{0.0f, 1.0f, 0.0f, false};
  const float forwardKmh = forwardSpeedKmh();
  // The gearbox goes first, so a shift that ends in this step already drives in its new gear.
  updateGearbox(dt, forwardKmh, in);
  applyToWheels(dt, forwardKmh, in);
}

} // namespace vehicle
