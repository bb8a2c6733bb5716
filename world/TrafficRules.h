#pragma once
// The arithmetic of a traffic car's driver, kept apart from the physics so it
// can be checked on its own: steering toward a waypoint, the speed limit for
// a steer angle, when a waypoint counts as reached, and when a car counts as
// not having moved.
#include <glm/glm.hpp>

namespace world {

/// Steer angle in degrees toward a target given in the car's own frame
/// (x right, z ahead): maxSteer x the sine of the bearing. A target on the
/// car itself gives 0 instead of a division by zero.
float steerToward(glm::vec3 localTarget, float maxSteer);

/// A waypoint this far away or closer is reached (the bound counts).
inline bool waypointReached(float distanceToWaypoint, float reach) { return distanceToWaypoint <= reach; }

struct SpeedChoice {
  float limit = 0.0f;     // km/h
  float yawAssist = 0.0f; // degrees to turn the body this frame, + right
};

/// The lopsided sharp-turn band: above +1 degree or below -2 degrees the car
/// is turning sharply (turnSpeed, and the body is turned by turnRotate x dt);
/// from -2 to 1, both included, it drives at topSpeed without assist.
SpeedChoice chooseSpeed(float steer, float topSpeed, float turnSpeed, float turnRotate, float dt);

/// Rounds to two decimal places, half-way values to the even neighbour.
double roundTo2(float value);

/// Two positions count as the same spot when x and z, each rounded to two
/// decimals, are equal; height is ignored.
bool sameSpot(glm::vec3 a, glm::vec3 b);

/// Where the route goes after this frame's steering.
struct RouteStep {
  int index = 0;
  bool runnable = true;
};

/// Step 3 and 4 of the steering: move on when reached; past the end either
/// wrap to the first waypoint (loop) or stop with the index left past the end.
RouteStep advanceRoute(int index, int waypointCount, bool reached, bool loop);

} // namespace world
