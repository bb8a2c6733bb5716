#pragma once
// Fills the painted bays of a course's floors with parked cars, so the car
// park looks in use: a share of the bays taken, drawn from the course's seed,
// in varied models and paints, a few parked crooked or over a line. Bays the
// course's story needs stay empty: its own bay, the markers and the legs
// between them, the start spot, its obstacles, the traffic and its routes,
// and the bays the course lists.
#include "world/Course.h"
#include "world/CourseValidator.h"

#include <optional>
#include <vector>

namespace world {

/// The parked cars the course's fill rule puts in the bays, in floor and bay order; none without a rule.
std::vector<CourseObject> filledParkedCars(const Course& course, const std::optional<CourseStart>& start);
/// Appends them to the course's objects (once: a course already filled is left as it is).
void applyCourseFill(Course& course, const std::optional<CourseStart>& start);

/// How close (m) a filled car may come to what the course's story needs, and to another parked car.
inline constexpr float kFillMarkerRoom = 1.0f;
inline constexpr float kFillLegRoom = 0.35f;
inline constexpr float kFillCarGap = 0.1f;

} // namespace world
