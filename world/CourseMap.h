#pragma once
// Top-down maps of courses, north up: the floors and ramps, pillars and
// walls, the course's obstacles, the numbered markers and the planned route
// between them (coloured by floor), the parking place with its heading
// arrow, and the start spot with the car's heading.
#include "engine/ui/Bitmap.h"
#include "world/Course.h"
#include "world/CoursePlanner.h"
#include "world/CourseValidator.h"
#include "world/CourseWorld.h"

#include <optional>
#include <string>

namespace world {

struct CourseMapInput {
  const Course* course = nullptr;
  std::optional<CourseStart> start;
  const CourseRoute* route = nullptr; // nothing drawn when null
  std::string caption;                // printed above the plan
};

/// One course's map, `pixelsPerMetre` to the metre, with its caption.
engine::Bitmap drawCourseMap(const CourseMapInput& in, const CourseWorld& world, float pixelsPerMetre);

/// Paints a bitmap onto another at (x, y).
void pasteMap(engine::Bitmap& sheet, const engine::Bitmap& map, int x, int y);

} // namespace world
