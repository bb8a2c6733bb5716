#pragma once
// What the route must do, in the planner's terms: touch a rectangle with the
// car's body (a checkpoint's trigger), or stand with all four wheels inside
// one at an accepted heading (the parking place).
#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace autopilot {

struct Goal {
  enum class Kind { Touch, Park };
  Kind kind = Kind::Touch;
  /// The rectangle on the ground: centre (x, z), half extents (across, along) and yaw (radians).
  glm::vec2 center{0.0f};
  glm::vec2 halfExtents{1.0f};
  float yaw = 0.0f;
  /// Height of the ground there (m), to tell the floors apart.
  float y = 0.0f;
  /// Park: the headings accepted (radians), each with its half width; empty means any heading.
  std::vector<glm::vec2> headings;
  /// For messages: "checkpoint 2", "parking place".
  std::string name;
};

} // namespace autopilot
