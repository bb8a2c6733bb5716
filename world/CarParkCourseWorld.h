#pragma once
// The car park's plan as the courses see it. Course data numbers floors 1..4
// as they are painted ("P1".."P4"); the plan numbers them 0..3.
#include "world/CourseValidator.h"
#include "world/CourseWorld.h"

#include <optional>

namespace world {

/// Decks, ramps, pillars and walls of the car park.
const CourseWorld& carParkCourseWorld();
/// The start spot of a mode and level from the car set-up's table, or nothing.
std::optional<CourseStart> courseStartSpot(int mode, int level);

} // namespace world
