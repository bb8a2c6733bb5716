/*
 * Turns stored numbers into schemes and schemes into short lower-case names; a value outside the
 * enum gives the arrow buttons either way.
 */
#include "vehicle/controls/ControlScheme.h"

#include "engine/core/Log.h"

namespace vehicle {

ControlScheme controlSchemeFromIndex(int index) {
  switch (index) {
  case 0:
    return ControlScheme::Buttons;
  case 1:
    return ControlScheme::Tilt;
  case 2:
    return ControlScheme::Wheel;
  default:
    break;
  }
  // Only the latest unknown number is kept, so 7, 7, 9 logs twice; 0 can mean none yet because
  // case 0 returns earlier.
  static int lastLogged = 0;
  if (lastLogged != index) {
    lastLogged = index;
    engine::logWarn("control scheme {} is unknown; using the arrow buttons", index);
  }
  return ControlScheme::Buttons;
}

const char* controlSchemeName(ControlScheme scheme) {
  switch (scheme) {
  case ControlScheme::Buttons:
    return "buttons";
  case ControlScheme::Tilt:
    return "tilt";
  case ControlScheme::Wheel:
    return "wheel";
  }
  return "buttons";
}

} // namespace vehicle
