#pragma once
// The on-screen control schemes a player can choose, by the number the menu
// and the course store.
namespace vehicle {

enum class ControlScheme {
  /// Left/right arrow buttons and the two pedals.
  Buttons = 0,
  /// Steering by tilting the phone; the two pedals.
  Tilt = 1,
  /// An on-screen steering wheel dragged by touch; the two pedals.
  Wheel = 2,
};

/// The scheme for a stored number; anything unknown falls back to the buttons (logged once per value).
ControlScheme controlSchemeFromIndex(int index);
const char* controlSchemeName(ControlScheme scheme);

} // namespace vehicle
