/*
 * Polls the keyboard and the controller separately into the same ranges, then merges them field by
 * field, so one device can steer while the other accelerates. Nothing is kept between calls:
 * smoothing and the choice of gear are left to whoever takes the result.
 */
#include "vehicle/controls/DeviceControls.h"

#include "engine/input/Input.h"

#include <algorithm>
#include <cmath>

namespace vehicle {
namespace {

using engine::Input;
using engine::Key;

float held(Key a, Key b) { return (Input::getKey(a) || Input::getKey(b)) ? 1.0f : 0.0f; }

/// A worn stick rarely rests at exactly zero: ignore the first few percent.
float stick(float v) {
  constexpr float kDeadZone = 0.12f;
  if (!std::isfinite(v) || std::abs(v) <= kDeadZone) return 0.0f;
  // Rescaled so steering grows from zero at the dead zone's edge instead of jumping: 0.56 gives
  // (0.56 - 0.12) / 0.88 = 0.5, and the sign is put back last.
  return std::copysign(std::min((std::abs(v) - kDeadZone) / (1.0f - kDeadZone), 1.0f), v);
}

float trigger(float v) { return std::isfinite(v) && v > 0.05f ? std::min(v, 1.0f) : 0.0f; }

} // namespace

DirectControls readKeyboard() {
  DirectControls c;
  c.forward = held(Key::Up, Key::W);
  c.back = held(Key::Down, Key::S);
  // Left and right held together cancel to 0.
  c.steer = held(Key::Right, Key::D) - held(Key::Left, Key::A);
  c.handbrake = Input::getKey(Key::Space);
  return c;
}

DirectControls readGameController() {
  DirectControls c;
  if (!Input::controllerConnected()) return c;
  using engine::ControllerAxis;
  using engine::ControllerButton;
  c.forward = trigger(Input::controllerAxis(ControllerAxis::TriggerRight));
  c.back = trigger(Input::controllerAxis(ControllerAxis::TriggerLeft));
  const float pad = (Input::controllerButton(ControllerButton::DpadRight) ? 1.0f : 0.0f) -
                    (Input::controllerButton(ControllerButton::DpadLeft) ? 1.0f : 0.0f);
  const float s = stick(Input::controllerAxis(ControllerAxis::LeftX));
  // The pad's arrows give a full 1, so they win over any stick short of its end.
  c.steer = std::abs(pad) > std::abs(s) ? pad : s;
  c.handbrake =
      Input::controllerButton(ControllerButton::B) || Input::controllerButton(ControllerButton::RightShoulder);
  return c;
}

DirectControls readDirectControls() {
  const DirectControls k = readKeyboard();
  const DirectControls p = readGameController();
  DirectControls c;
  c.forward = std::max(k.forward, p.forward);
  c.back = std::max(k.back, p.back);
  c.steer = std::abs(k.steer) >= std::abs(p.steer) ? k.steer : p.steer;
  c.handbrake = k.handbrake || p.handbrake;
  return c;
}

} // namespace vehicle
