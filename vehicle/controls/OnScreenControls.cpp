/*
 * Turns the fingers on the screen into gas, brake and steer requests. Both update, which tints the
 * controls, and read, which builds the requests, share one hit test per frame through
 * underFingers. showScheme picks the steering source that read uses and, on entering tilt, the
 * angle taken as straight ahead. Layouts list themselves for find, so each has to leave the list
 * before it dies.
 */
#include "vehicle/controls/OnScreenControls.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/HoldButton.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "vehicle/controls/SteeringWheel.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace vehicle {
namespace {

// Live layouts, so the car's input finds its controls without scanning the scene.
std::vector<OnScreenControls*>& live() {
  static std::vector<OnScreenControls*> all;
  return all;
}

void show(engine::GameObject* group, bool on) {
  if (group && group->activeSelf() != on) group->setActive(on);
}

/// A reading this far from upright is a phone put down, not a hold to centre on.
constexpr float kAutoCentreLimitDegrees = 20.0f;

} // namespace

const glm::vec4 OnScreenControls::kFaceColour{1.0f, 1.0f, 1.0f, 0.82f};
const glm::vec4 OnScreenControls::kPressedColour{0.72f, 0.72f, 0.72f, 1.0f};

void OnScreenControls::awake() { live().push_back(this); }

void OnScreenControls::onDestroy() { std::erase(live(), this); }

// Covers an object that goes without onDestroy; if both run, the second erase finds nothing to
// remove.
OnScreenControls::~OnScreenControls() { std::erase(live(), this); }

OnScreenControls* OnScreenControls::find(const engine::Engine& engine) {
  // The list is shared by all engines in the process, and an object already marked destroyed may
  // still be in it.
  for (OnScreenControls* c : live())
    if (&c->engine() == &engine && !c->gameObject().isDestroyed()) return c;
  return nullptr;
}

void OnScreenControls::showScheme(ControlScheme scheme) {
  // Compared before m_scheme is overwritten, so only entering tilt sets the centre: a reading of
  // 12 degrees becomes the centre, 35 is past the limit and gives 0, and a repeated call keeps the
  // calibrated centre.
  if (scheme == ControlScheme::Tilt && m_scheme != ControlScheme::Tilt) {
    // Take the way the player holds the phone now as straight ahead.
    const float now = tiltDegrees(engine::Input::acceleration());
    m_tiltCentre = std::abs(now) <= kAutoCentreLimitDegrees ? now : 0.0f;
  }
  m_scheme = scheme;
  show(m_widgets.arrowsGroup, scheme == ControlScheme::Buttons);
  show(m_widgets.wheelGroup, scheme == ControlScheme::Wheel);
  show(m_widgets.tiltGroup, scheme == ControlScheme::Tilt);
}

void OnScreenControls::calibrateTilt() { m_tiltCentre = tiltDegrees(engine::Input::acceleration()); }

const std::vector<const engine::Selectable*>& OnScreenControls::underFingers() const {
  const long long frame = engine().time().frameCount();
  if (frame == m_underFrame) return m_under;
  m_underFrame = frame;
  std::vector<const engine::Selectable*>& under = m_under;
  under.clear();
  // Filled in step with m_under: pedalDepth finds a finger's point by the index of its control.
  m_underPoints.clear();
  // Brings touches into the units of canvasRect: at scale 2, a touch at (600, 300) is tested at
  // (300, 150).
  const float k = engine::Canvas::scaleFactor();
  for (const engine::Touch& t : engine::Input::touches()) {
    if (t.phase == engine::TouchPhase::Ended || t.phase == engine::TouchPhase::Canceled) continue;
    if (const engine::Selectable* c = engine::UiSystem::hitTest(engine(), t.position / k).control) {
      under.push_back(c);
      m_underPoints.push_back(t.position / k);
    }
  }
  return under;
}

engine::Image* OnScreenControls::face(const engine::HoldButton& b) {
  // A pedal shows itself through the picture on its face; the other controls through their own.
  for (engine::Transform* c : b.transform().children())
    if (auto* image = c->gameObject().getComponent<engine::Image>(); image && !image->raycastTarget) return image;
  return b.gameObject().getComponent<engine::Image>();
}

bool OnScreenControls::held(const engine::HoldButton* b, const std::vector<const engine::Selectable*>& under) {
  // A control that cannot receive input is not held, even by code.
  if (!b || !b->canReceive()) return false;
  return b->heldByCode() || std::find(under.begin(), under.end(), b) != under.end();
}

float OnScreenControls::pedalDepth(const engine::HoldButton* b) const {
  const std::vector<const engine::Selectable*>& under = underFingers();
  if (!held(b, under)) return 0.0f;
  if (b->heldByCode()) return 1.0f;
  const engine::Rect rect = engine::ensureRect(b->gameObject()).canvasRect();
  float depth = 0.0f;
  for (size_t i = 0; i < under.size(); ++i) {
    if (under[i] != b) continue;
    // On a pedal 200 high, a finger 50 above its foot gives up = 0.25 and a depth of 0.25 + 0.75 *
    // 0.25 = 0.44. A pedal without height counts as fully pressed, which also avoids dividing by
    // zero.
    const float up = rect.height > 0.0f ? std::clamp((m_underPoints[i].y - rect.yMin()) / rect.height, 0.0f, 1.0f) : 1.0f;
    depth = std::max(depth, kPedalFootDepth + (1.0f - kPedalFootDepth) * up);
  }
  return depth;
}

ScreenRequests OnScreenControls::read() const {
  const std::vector<const engine::Selectable*>& under = underFingers();
  auto pressed = [&under](const engine::HoldButton* b) { return held(b, under) ? 1.0f : 0.0f; };
  ScreenRequests r;
  r.gas = pedalDepth(m_widgets.gas);
  r.brake = pedalDepth(m_widgets.brake);
  switch (m_scheme) {
  case ControlScheme::Buttons:
    // Both arrows together cancel out to 0.
    r.steer = pressed(m_widgets.steerRight) - pressed(m_widgets.steerLeft);
    // Sensitivity changes the winding speed here; under the wheel it scales the steer itself, and
    // tilt does not use it.
    r.steerRate = steerSensitivity;
    break;
  case ControlScheme::Tilt:
    r.steer = tiltToSteer(tiltDegrees(engine::Input::acceleration()), m_tiltCentre, tilt);
    break;
  case ControlScheme::Wheel:
    // At sensitivity 1.5 a wheel at 0.6 gives 0.9, and one at 0.8 is cut from 1.2 to full lock.
    r.steer = m_widgets.wheel ? std::clamp(m_widgets.wheel->steer() * steerSensitivity, -1.0f, 1.0f) : 0.0f;
    break;
  }
  return r;
}

void OnScreenControls::update() {
  // A held control darkens under the thumb, so a press is seen without looking for it.
  const std::vector<const engine::Selectable*>& under = underFingers();
  for (engine::HoldButton* b :
       {m_widgets.steerLeft, m_widgets.steerRight, m_widgets.gas, m_widgets.brake, m_widgets.tiltCentre})
    if (engine::Image* image = b ? face(*b) : nullptr) image->color = held(b, under) ? kPressedColour : kFaceColour;
  const bool centreHeld = m_widgets.tiltCentre && m_widgets.tiltCentre->isPressed();
  // Acts on the first frame of a press only; calibrating all through a long press would keep
  // moving the centre along with the phone.
  if (centreHeld && !m_centreWasHeld) calibrateTilt();
  m_centreWasHeld = centreHeld;
}

} // namespace vehicle
