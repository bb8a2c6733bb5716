#pragma once
// The touch controls of the player car, on the root object of their layout:
// the two pedals (every scheme), the left/right arrows (buttons scheme), the
// steering wheel (wheel scheme) and the tilt centring button (tilt scheme).
// It shows the widgets of the scheme in use and reads them for VehicleInput.
// The pedals and arrows count as held while a finger is on them now, wherever
// that finger went down: a thumb slides from gas to brake or from one arrow
// to the other as it would on a real pedal box. A pedal goes as deep as the
// finger is high on it: a thumb at its foot gives a quarter of the travel (a
// creep), at its top the full pedal.
#include "engine/core/Behaviour.h"
#include "vehicle/controls/ControlScheme.h"
#include "vehicle/controls/TiltSteering.h"

#include <glm/glm.hpp>

#include <vector>

namespace engine {
class Engine;
class GameObject;
class HoldButton;
class Image;
class Selectable;
} // namespace engine

namespace vehicle {

class SteeringWheel;

/// What the touch controls ask for this frame.
struct ScreenRequests {
  float gas = 0.0f;   // 0..1
  float brake = 0.0f; // 0..1
  float steer = 0.0f; // -1..1
  /// How fast the steering may wind towards `steer`, x the usual rate (the arrows' sensitivity).
  float steerRate = 1.0f;
};

class OnScreenControls : public engine::Behaviour {
public:
  /// The widgets, set by the layout builder (each may be null in a custom layout).
  struct Widgets {
    engine::HoldButton* steerLeft = nullptr;
    engine::HoldButton* steerRight = nullptr;
    engine::HoldButton* gas = nullptr;
    engine::HoldButton* brake = nullptr;
    SteeringWheel* wheel = nullptr;
    engine::HoldButton* tiltCentre = nullptr;
    /// Shown only under their scheme.
    engine::GameObject* arrowsGroup = nullptr;
    engine::GameObject* wheelGroup = nullptr;
    engine::GameObject* tiltGroup = nullptr;
  };

  TiltSettings tilt;
  /// The player's steering sensitivity for the arrows and the wheel (1: as built):
  /// the arrows wind the wheels on this much faster, the wheel gives this much more steer.
  float steerSensitivity = 1.0f;
  /// Tint of a control at rest (the course shows through a little) and while held.
  static const glm::vec4 kFaceColour;
  static const glm::vec4 kPressedColour;

  void setWidgets(const Widgets& w) { m_widgets = w; }
  /// The picture that shows a control (a pedal's face, otherwise the control's own).
  static engine::Image* face(const engine::HoldButton& b);
  const Widgets& widgets() const { return m_widgets; }

  /// Shows the widgets of a scheme and hides the others.
  void showScheme(ControlScheme scheme);
  ControlScheme shownScheme() const { return m_scheme; }
  /// Travel of a pedal with a finger at its foot (the top gives 1).
  static constexpr float kPedalFootDepth = 0.25f;
  /// This frame's requests under the shown scheme.
  ScreenRequests read() const;

  /// The phone's current tilt becomes "straight ahead".
  void calibrateTilt();
  float tiltCentre() const { return m_tiltCentre; }

  /// The first live set of controls in this engine, or null.
  static OnScreenControls* find(const engine::Engine& engine);

  ~OnScreenControls() override;
  void awake() override;
  void update() override;
  void onDestroy() override;

private:
  /// The controls under the fingers that are down now, found as a press would
  /// find them; worked out once a frame (hit testing walks the interface).
  const std::vector<const engine::Selectable*>& underFingers() const;
  /// Held: under a finger now (so a thumb slid from one pedal onto the other
  /// works the other one), or held by code.
  static bool held(const engine::HoldButton* b, const std::vector<const engine::Selectable*>& under);
  /// How far a pedal is pressed, 0..1, from the height of the fingers on it.
  float pedalDepth(const engine::HoldButton* b) const;

  Widgets m_widgets;
  ControlScheme m_scheme = ControlScheme::Buttons;
  float m_tiltCentre = 0.0f;
  bool m_centreWasHeld = false;
  mutable std::vector<const engine::Selectable*> m_under;
  mutable std::vector<glm::vec2> m_underPoints; // canvas point of each finger in m_under
  mutable long long m_underFrame = -1;
};

} // namespace vehicle
