#pragma once
// The standard touch layout of the car's controls on a canvas (1032 x 600
// reference units): pedals in the bottom-right corner under the right thumb
// (brake left of gas, as in a car), steering in the bottom-left corner under
// the left thumb: the two arrows, the steering wheel or the tilt centring
// button, whichever the scheme uses. Every target is far above 48 units.
#include "vehicle/controls/ControlScheme.h"

namespace engine {
class GameObject;
}

namespace vehicle {

class OnScreenControls;

/// Object names in the layout (tests and the console's `tap` find them by name).
namespace layout {
inline constexpr const char* kRoot = "VehicleControls";
inline constexpr const char* kSteerLeft = "SteerLeft";
inline constexpr const char* kSteerRight = "SteerRight";
inline constexpr const char* kGas = "GasPedal";
inline constexpr const char* kBrake = "BrakePedal";
/// A pedal's picture, a child of the pedal: it may squash under the thumb while
/// the pedal's own rectangle, which the thumb's depth is read on, keeps its size.
inline constexpr const char* kGasFace = "GasPedalFace";
inline constexpr const char* kBrakeFace = "BrakePedalFace";
inline constexpr const char* kWheel = "SteeringWheel";
inline constexpr const char* kWheelKnob = "SteeringWheelKnob";
inline constexpr const char* kTiltCentre = "TiltCentre";
} // namespace layout

/// Builds the controls under `canvas` (a Canvas, whose rectangle is then made
/// to cover the screen, or any full-screen panel) showing `scheme`. Left-handed,
/// the layout is mirrored: pedals bottom left (gas in the corner), steering
/// bottom right; the left arrow stays left of the right one.
OnScreenControls& buildControlLayout(engine::GameObject& canvas, ControlScheme scheme, bool leftHanded = false);

} // namespace vehicle
