#pragma once
// The kinds of place a player presses "show me" from, and how the sweep puts
// the car there: by hand on the controls, by the autopilot switched off after
// the first marker, or set down on a pose taken from the start spot's route.
#include <string>

namespace app {
class Console;
}
namespace engine {
class Engine;
}

namespace sweep {

enum class Place {
  DriveLeft,     ///< a short drive forwards and left, and a stop
  DriveRight,    ///< the same to the right
  DriveBack,     ///< a short drive backwards, and a stop
  AfterMarker1,  ///< the autopilot passed marker 1 and was switched off
  OnMarker1,     ///< standing on marker 1 facing marker 2
  Halfway,       ///< halfway along the start spot's route
  BesideRoute,   ///< 2.5 m beside that route at 40% of it
  StartTurned,   ///< the start spot, turned round
  At60Turned,    ///< the route's pose at 60%, turned round
  Count
};

const char* placeName(Place p);

/// Puts the car there, standing; empty, or why the place could not be made (not a case then).
std::string putCar(engine::Engine& e, app::Console& console, Place p);

} // namespace sweep
