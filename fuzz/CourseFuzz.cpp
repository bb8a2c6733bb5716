// libFuzzer target: a course file as it may come off a disk or a bad edit.
// Either a course or its faults, never both and never neither; a course that
// reads is then checked against a small car park, and one that passes its
// checks (so would be built) lies wholly on that car park's plan.
#include "tests/world/CourseFixture.h"
#include "world/CourseLoader.h"
#include "world/CourseValidator.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

namespace {

bool onPlan(const world::CourseWorld& w, glm::vec2 p) {
  return std::isfinite(p.x) && std::isfinite(p.y) && p.x >= w.planMin.x && p.x <= w.planMax.x && p.y >= w.planMin.y &&
         p.y <= w.planMax.y;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const world::CourseLoad load = world::parseCourse(text, "course-1-04.json");
  if (load.course.has_value() == !load.faults.empty()) __builtin_trap();
  if (!load.course) return 0;
  static const world::CourseWorld park = coursefixture::smallPark();
  const auto faults = world::validateCourse(*load.course, park, coursefixture::kStart, coursefixture::kTurn);
  if (!faults.empty()) return 0;
  // What the builder would be given: every position it places on the plan.
  for (const auto& m : load.course->markers)
    if (!onPlan(park, m.at)) __builtin_trap();
  for (const auto& o : load.course->objects)
    if (!onPlan(park, o.where.at) || !std::isfinite(o.yaw)) __builtin_trap();
  for (const auto& t : load.course->traffic) {
    if (!onPlan(park, t.start.at) || !std::isfinite(t.yaw)) __builtin_trap();
    for (const auto& p : t.route)
      if (!onPlan(park, p)) __builtin_trap();
  }
  return 0;
}
