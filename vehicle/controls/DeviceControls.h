#pragma once
// The desktop's direct controls, read from engine::Input: the keyboard
// (arrows or WASD, space for the handbrake) and the first game controller
// (right trigger forward, left trigger back, left stick or the pad's arrows
// to steer, B or the right shoulder for the handbrake). Both drive under
// every on-screen scheme.
namespace vehicle {

struct DirectControls {
  float forward = 0.0f; // 0..1
  float back = 0.0f;    // 0..1
  float steer = 0.0f;   // -1..1
  bool handbrake = false;
};

/// This frame's keyboard state.
DirectControls readKeyboard();
/// This frame's game controller state (at rest when none is connected).
DirectControls readGameController();
/// Keyboard and controller together: the stronger request of each wins.
DirectControls readDirectControls();

} // namespace vehicle
