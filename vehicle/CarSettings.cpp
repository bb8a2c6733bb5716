/*
 * Checks a car's settings field by field and returns a corrected copy, leaving the caller's struct
 * alone. Each number that is not finite or breaks its rule is replaced and logged with the car's
 * name, while the gear ratios are judged as one list. The order of checks matters where a limit
 * rests on another field: idle, peak torque and maximum rpm go in that order, and upshift comes
 * before downshift, so each comparison sees a value already checked.
 */
#include "vehicle/CarSettings.h"

#include "engine/core/Log.h"

#include <cmath>

namespace vehicle {

namespace {

/// Replaces `value` with the default when it fails `ok`.
template <typename Ok> void check(float& value, float fallback, const char* name, const char* who, Ok ok) {
  // Finiteness needs its own test, since infinity would pass a rule such as "above zero".
  if (std::isfinite(value) && ok(value)) return;
  // Logged before the overwrite, so the warning shows the rejected value.
  engine::logWarn("car \"{}\": {} = {} is unusable; using {}", who, name, value, fallback);
  value = fallback;
}

bool positive(float v) { return v > 0.0f; }
bool notNegative(float v) { return v >= 0.0f; }
bool unit(float v) { return v >= 0.0f && v <= 1.0f; }

} // namespace

CarSettings validated(const CarSettings& settings, const char* who) {
  // A default-built struct supplies the fallbacks, so changing a default there changes the
  // replacement here.
  const CarSettings d;
  CarSettings s = settings;
  check(s.mass, d.mass, "mass", who, positive);
  // Components are replaced singly: a size of (1.8, 0, 4.2) loses only its middle value.
  for (int i = 0; i < 3; ++i) check(s.bodySize[i], d.bodySize[i], "bodySize", who, positive);
  for (int i = 0; i < 3; ++i) {
    // Offsets may be negative or zero, so being finite is the only demand.
    check(s.bodyCenter[i], d.bodyCenter[i], "bodyCenter", who, [](float) { return true; });
    check(s.centerOfMass[i], d.centerOfMass[i], "centerOfMass", who, [](float) { return true; });
  }
  // A bad wheel coordinate becomes 0, not the default position; the other coordinates stay.
  for (auto& w : s.wheelPositions)
    for (int i = 0; i < 3; ++i) check(w[i], 0.0f, "wheelPositions", who, [](float) { return true; });
  check(s.drag, d.drag, "drag", who, notNegative);
  check(s.airDrag, d.airDrag, "airDrag", who, notNegative);
  check(s.angularDrag, d.angularDrag, "angularDrag", who, notNegative);
  check(s.wheelRadius, d.wheelRadius, "wheelRadius", who, positive);
  check(s.wheelMass, d.wheelMass, "wheelMass", who, positive);
  check(s.suspensionDistance, d.suspensionDistance, "suspensionDistance", who, positive);
  check(s.spring, d.spring, "spring", who, positive);
  check(s.damper, d.damper, "damper", who, notNegative);
  check(s.suspensionTarget, d.suspensionTarget, "suspensionTarget", who, unit);
  check(s.tyreGrip, d.tyreGrip, "tyreGrip", who, positive);
  check(s.rollingResistance, d.rollingResistance, "rollingResistance", who, notNegative);
  check(s.idleRpm, d.idleRpm, "idleRpm", who, positive);
  // Compared with the idle speed as corrected above: if idle was -1, its default is the bound, not
  // -1.
  check(s.peakTorqueRpm, d.peakTorqueRpm, "peakTorqueRpm", who, [&](float v) { return v > s.idleRpm; });
  check(s.maxRpm, d.maxRpm, "maxRpm", who, [&](float v) { return v > s.peakTorqueRpm; });
  check(s.maxEngineTorque, d.maxEngineTorque, "maxEngineTorque", who, notNegative);
  check(s.engineInertia, d.engineInertia, "engineInertia", who, positive);
  check(s.engineBraking, d.engineBraking, "engineBraking", who, notNegative);
  check(s.engineDragIdle, d.engineDragIdle, "engineDragIdle", who, notNegative);
  // One bad ratio, or an empty list, discards the whole set: {3.5, 0, 1.2} is replaced entirely,
  // so given and default gears never mix.
  bool gearsOk = !s.gearRatios.empty();
  for (float g : s.gearRatios) gearsOk = gearsOk && std::isfinite(g) && g > 0.0f;
  if (!gearsOk) {
    engine::logWarn("car \"{}\": gear ratios are unusable; using the default five gears", who);
    s.gearRatios = d.gearRatios;
  }
  check(s.reverseRatio, d.reverseRatio, "reverseRatio", who, positive);
  check(s.finalDrive, d.finalDrive, "finalDrive", who, positive);
  check(s.shiftTime, d.shiftTime, "shiftTime", who, notNegative);
  check(s.upshiftRpm, d.upshiftRpm, "upshiftRpm", who, positive);
  // Must lie strictly below the upshift speed, so equal thresholds are refused as well.
  check(s.downshiftRpm, d.downshiftRpm, "downshiftRpm", who, [&](float v) { return v > 0.0f && v < s.upshiftRpm; });
  check(s.maxBrakeTorque, d.maxBrakeTorque, "maxBrakeTorque", who, notNegative);
  check(s.handbrakeTorque, d.handbrakeTorque, "handbrakeTorque", who, notNegative);
  check(s.topSpeedKmh, d.topSpeedKmh, "topSpeedKmh", who, positive);
  check(s.reverseSpeedKmh, d.reverseSpeedKmh, "reverseSpeedKmh", who, positive);
  // Both ends are excluded: 79.9 passes, 80 falls back to the default.
  check(s.maxSteerAngle, d.maxSteerAngle, "maxSteerAngle", who, [](float v) { return v > 0.0f && v < 80.0f; });
  check(s.highSpeedSteerAngle, d.highSpeedSteerAngle, "highSpeedSteerAngle", who,
        [](float v) { return v > 0.0f && v < 80.0f; });
  check(s.steerLimitSpeedKmh, d.steerLimitSpeedKmh, "steerLimitSpeedKmh", who, positive);
  check(s.pedalSpeedExponent, d.pedalSpeedExponent, "pedalSpeedExponent", who,
        [](float v) { return v >= 0.5f && v <= 4.0f; });
  check(s.reversePedalExponent, d.reversePedalExponent, "reversePedalExponent", who,
        [](float v) { return v >= 0.5f && v <= 4.0f; });
  check(s.speedFadeKmh, d.speedFadeKmh, "speedFadeKmh", who, positive);
  // Unlike suspensionTarget, which may be 0, this share must be above 0; 1 is allowed in both.
  check(s.highSpeedSteerRateShare, d.highSpeedSteerRateShare, "highSpeedSteerRateShare", who,
        [](float v) { return v > 0.0f && v <= 1.0f; });
  return s;
}

} // namespace vehicle
