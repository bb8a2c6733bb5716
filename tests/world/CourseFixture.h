#pragma once
// A small car park and a good course in it, for the course tests.
#include "world/CourseValidator.h"
#include "world/CourseWorld.h"

#include <string>

namespace coursefixture {

using world::CourseStart;
using world::CourseWorld;

// Two floors 4 m apart joined by a ramp along +z on the east side, a wall
// across the middle of the ground floor from the ramp to 10 m short of the west edge.
inline CourseWorld smallPark() {
  CourseWorld w;
  w.planMin = {-12.0f, -12.0f};
  w.planMax = {32.0f, 32.0f};
  // The ground floor round the ramp: a car only gets onto the ramp at its south end.
  w.decks.push_back({1, 0.0f, {-10.0f, -10.0f}, {22.0f, 30.0f}});
  w.decks.push_back({1, 0.0f, {22.0f, -10.0f}, {30.0f, 0.0f}});
  w.decks.push_back({1, 0.0f, {28.0f, 0.0f}, {30.0f, 30.0f}});
  w.decks.push_back({1, 0.0f, {22.0f, 24.0f}, {28.0f, 30.0f}});
  w.decks.push_back({2, 4.0f, {-10.0f, -10.0f}, {20.0f, 30.0f}});
  w.decks.push_back({2, 4.0f, {20.0f, 24.0f}, {30.0f, 30.0f}});
  w.ramps.push_back({1, {22.0f, 0.0f}, {28.0f, 24.0f}, {0.0f, 1.0f}, 0.0f, 4.0f});
  w.solids.push_back({"Wall_Mid", {11.0f, 1.0f, 10.0f}, {22.0f, 2.0f, 0.4f}, 0.0f});
  return w;
}

inline const std::string kGood = R"({
"mode": 1, "level": 4, "title": "Round the wall",
"markers": [
{"at": [-5, 0]},
{"at": [-5, 16]},
{"at": [10, 20]},
{"at": [15, 4]}
],
"objects": [
{"kind": "ParkingPlace", "at": [12, -4], "yaw": 180, "heading": 180},
{"kind": "parkedCar", "at": [8.5, -4], "yaw": 0, "colour": 1},
{"kind": "cone", "at": [4, 4]},
{"kind": "barrier", "at": [0, 25], "yaw": 90, "length": 2.4},
{"kind": "arrow", "at": [-5, 8], "yaw": 0}
],
"traffic": [
{"start": [25, 27], "floor": 2, "yaw": 270, "route": [[10, 27], [-5, 27]], "trigger": [10, 20], "speed": 12}
]
})";

// TurnAround of mode 1 level 4 in the catalogue.
inline constexpr int kTurn = 180;
inline const CourseStart kStart{{-5.0f, 0.02f, -7.0f}, 0.0f};

} // namespace coursefixture
