/*
 * Turns one finger's drag into a yaw and pitch offset on the chase camera, and eases it away after
 * release. Each update reads the touches, then resets or eases the offset, then lets apply swap
 * last frame's share of the camera's angles for the new one. That swap relies on m_applied being
 * exactly what was added last.
 */
#include "playarea/ChaseOrbit.h"

#include "engine/core/Engine.h"
#include "engine/core/Reflect.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystem.h"
#include "vehicle/ChaseCamera.h"

#include <algorithm>
#include <cmath>

namespace {
// The top view looks straight down: its angles are the car camera's alone.
constexpr float kTopPitch = 80.0f;
} // namespace

void ChaseOrbit::apply(vehicle::ChaseCamera& chase) {
  // The angles the car camera set, without what this added last frame.
  const float yaw = chase.yawAngle() - m_applied.x;
  // With 30 read and 10 applied last frame, the camera's own pitch is 20; a new offset of 12 then
  // gives 32. Without the subtraction the offset would pile up every frame.
  const float pitch = chase.pitchAngle() - m_applied.y;
  chase.setYawAngle(yaw + m_offset.x);
  chase.setPitchAngle(pitch + m_offset.y);
  m_applied = m_offset;
}

void ChaseOrbit::update() {
  auto* chase = engine().findObjectOfType<vehicle::ChaseCamera>();
  if (!chase) return;
  // Tested on the camera's own pitch: a view at 40 tipped up by 45 reads 85 and would otherwise
  // pass for the top view and drop the drag.
  const bool turnable = chase->camera() && chase->camera()->enabled() && chase->pitchAngle() - m_applied.y < kTopPitch;
  const float k = engine::Canvas::scaleFactor();
  for (const engine::Touch& t : engine::Input::touches()) {
    const glm::vec2 p = t.position / k; // canvas units from the bottom-left, as the interface reads them
    if (t.phase == engine::TouchPhase::Began && m_finger == kNoFinger && turnable &&
        !engine::UiSystem::hitTest(engine(), p).catcher) {
      m_finger = t.fingerId;
      m_last = p;
    } else if (t.fingerId == m_finger && t.phase == engine::TouchPhase::Moved) {
      const glm::vec2 d = p - m_last;
      m_last = p;
      // fmod keeps the sign, so 350 + 20 becomes 10 and -350 - 20 becomes -10; the yaw stays
      // within a turn either way.
      m_offset.x = std::fmod(m_offset.x + d.x * kYawPerUnit, 360.0f);
      // Dragging up lowers the pitch: 40 units up take off 10 degrees, and the clamp stops at -12.
      m_offset.y = std::clamp(m_offset.y - d.y * kPitchPerUnit, kPitchDown, kPitchUp);
    } else if (t.fingerId == m_finger &&
               (t.phase == engine::TouchPhase::Ended || t.phase == engine::TouchPhase::Canceled)) {
      m_finger = kNoFinger;
      m_released = 0.0f;
    }
  }
  if (!turnable) {
    m_finger = kNoFinger;
    m_offset = glm::vec2(0.0f);
  } else if (m_finger == kNoFinger && m_offset != glm::vec2(0.0f)) {
    // Back behind the car the short way round, a moment after the finger lifts.
    m_released += engine().time().unscaledDeltaTime();
    if (m_released > kHoldAfter) {
      // A yaw of 300 becomes -60, the same view with less way back.
      if (m_offset.x > 180.0f) m_offset.x -= 360.0f;
      if (m_offset.x < -180.0f) m_offset.x += 360.0f;
      // The exponential makes the easing independent of frame rate: about 5% of the offset is left
      // after one second.
      m_offset *= std::exp(-kEaseRate * engine().time().unscaledDeltaTime());
      if (glm::length(m_offset) < 0.05f) m_offset = glm::vec2(0.0f);
    }
  }
  // Runs for a zero offset too, which is what takes last frame's share back out.
  apply(*chase);
}

void ChaseOrbit::registerBindings() {
  engine::ClassBinding<ChaseOrbit>("ChaseOrbit")
      .value("yaw", [](engine::Engine& e) -> std::optional<std::string> {
        auto* o = e.findObjectOfType<ChaseOrbit>(true);
        if (!o) return std::nullopt;
        return engine::toConsoleText(o->offset().x);
      })
      .value("pitch", [](engine::Engine& e) -> std::optional<std::string> {
        auto* o = e.findObjectOfType<ChaseOrbit>(true);
        if (!o) return std::nullopt;
        return engine::toConsoleText(o->offset().y);
      });
}
