#pragma once
// A thumb turns the chase camera: one finger dragged over the open part of the
// screen swings the view round the car (and up or down within limits); a moment
// after the finger lifts it eases back behind the car. A drag that starts on a
// control, or on any picture that catches presses, is that control's. The top
// and in-car views are left alone. It only adds an offset to the angles the car
// camera set, so the views and the camera's own following stay as they are.
#include "engine/core/Behaviour.h"

#include <glm/glm.hpp>

namespace vehicle {
class ChaseCamera;
}

class ChaseOrbit : public engine::Behaviour {
public:
  /// Degrees of turn per canvas unit dragged, across and up.
  static constexpr float kYawPerUnit = 0.45f;
  static constexpr float kPitchPerUnit = 0.25f;
  /// How far the view may tip below and above where the car camera put it (degrees).
  static constexpr float kPitchDown = -12.0f;
  static constexpr float kPitchUp = 45.0f;
  /// Seconds after release before easing back, and the easing's rate (1/s).
  static constexpr float kHoldAfter = 0.8f;
  static constexpr float kEaseRate = 3.0f;

  void update() override;

  /// The offset added now (yaw, pitch in degrees).
  glm::vec2 offset() const { return m_offset; }
  /// Whether a finger is turning the view.
  bool dragging() const { return m_finger != kNoFinger; }

  static void registerBindings();

private:
  static constexpr int kNoFinger = -1000;
  void apply(vehicle::ChaseCamera& chase);
  int m_finger = kNoFinger;
  glm::vec2 m_last{0.0f};
  glm::vec2 m_offset{0.0f};
  glm::vec2 m_applied{0.0f};
  float m_released = 0.0f;
};
