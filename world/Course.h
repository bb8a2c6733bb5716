#pragma once
// One course of the car park as the level designer writes it in
// assets/courses/: the markers in the order they are passed, the parking
// place with the heading its arrow shows, the obstacles, the floor arrows and
// the traffic with its routes and start triggers. Positions are given on the
// plan (x, z) with the floor they stand on; the car park supplies the height.
#include "state/GameConstants.h"

#include <glm/glm.hpp>

#include <optional>
#include <string>
#include <vector>

namespace world {

/// What an entry of a course's "objects" list is.
enum class CourseObjectKind {
  ParkingPlace, // the bay the level ends in
  ParkedCar,    // a parked car, tagged "Obstacle"
  Cone,         // a traffic cone, tagged "Obstacle"
  Barrier,      // a striped barrier, tagged "Obstacle"
  Arrow,        // a direction arrow painted on the floor (scenery)
};

/// The kind's name in the data, "ParkingPlace", "parkedCar", "cone", "barrier", "arrow".
const char* courseObjectKindName(CourseObjectKind kind);
/// The kind of a name in the data, or nothing.
std::optional<CourseObjectKind> courseObjectKindFromName(const std::string& name);

/// A point on the plan and the floor (1..4) it lies on.
struct CoursePoint {
  glm::vec2 at{0.0f}; // x, z (m)
  int floor = 1;
};

struct CourseObject {
  CourseObjectKind kind = CourseObjectKind::Cone;
  CoursePoint where;
  float yaw = 0.0f;    // degrees; for a bay the way its length runs
  float length = 2.4f; // barriers only (m)
  int colour = 0;      // parked cars only: 0..kParkedCarPaints-1
  int model = 0;       // parked cars only: 0..kParkedCarModels-1 (saloon, hatchback, estate, delivery van)
  bool filled = false; // a parked car the course's fill rule put in a painted bay
  int heading = 0;     // bays only: the heading its arrow shows ("TurnAround" value; 0 no arrow)
};

struct CourseTraffic {
  CoursePoint start;            // where the car waits or starts
  float yaw = 0.0f;             // its heading there
  std::vector<glm::vec2> route; // waypoints on the start's floor
  bool loop = false;            // start the route again after the last waypoint
  bool running = false;         // drives from the start rather than waiting for its trigger
  float speed = 15.0f;          // km/h on straights
  int colour = 0;
  std::optional<glm::vec2> trigger;  // centre of the start trigger
  int triggerFloor = 0;              // the floor the trigger lies on (0: the car's own)
  glm::vec2 triggerSize{6.0f, 1.5f}; // width (x) and depth (z) of the trigger (m)

  /// The floor the trigger lies on, its own or the car's.
  int triggerFloorOrStart() const { return triggerFloor ? triggerFloor : start.floor; }
};

/// How a course fills the painted bays of its floors with parked cars: each bay
/// is taken with chance `share`, drawn from `seed`, except where the course's
/// story needs room (its bay, markers, obstacles, start, traffic and the legs
/// between them) and the bays listed in `keepEmpty` ("P2-17").
struct CourseFill {
  float share = 0.0f;          // 0..1
  int seed = 1;
  std::vector<int> floors;     // 1..4; empty: every floor a marker or the bay stands on
  struct Bay {
    int floor = 1; // 1..4
    int id = 0;    // the car park's bay id on that floor, 0..95
  };
  std::vector<Bay> keepEmpty;
};

struct Course {
  std::string file; // where it was read from, for messages
  std::string name; // "1-1" .. "3-10"
  int mode = 0;
  int level = 0;
  std::string title; // one line for the map and the README
  std::string teaches; // the manoeuvre the course asks for, for the difficulty table
  std::vector<CoursePoint> markers;
  std::vector<CourseObject> objects;
  std::vector<CourseTraffic> traffic;
  std::optional<CourseFill> fill;

  /// The index of the course's groups, 0..29.
  int index() const { return state::courseIndex(mode, level); }
  /// The course's parking places (a valid course has exactly one).
  std::vector<const CourseObject*> bays() const;
};

/// Bay size on the floor: width across, length along its yaw (m).
inline constexpr glm::vec2 kBaySize{2.45f, 5.2f};
/// Footprint of a marker's trigger on the floor, and its height (m).
inline constexpr float kMarkerTriggerSize = 3.0f;
inline constexpr float kMarkerTriggerHeight = 2.0f;
/// Parked car models (saloon, hatchback, estate, delivery van) and paints.
inline constexpr int kParkedCarModels = 4;
inline constexpr int kParkedCarPaints = 10;
/// Footprint (width, length) of parked car model 0..kParkedCarModels-1 (out of range: the saloon's).
glm::vec2 parkedCarSize(int model);
/// Cone collider radius and barrier depth (m).
inline constexpr float kConeRadius = 0.25f;
inline constexpr float kBarrierDepth = 0.3f;

} // namespace world
