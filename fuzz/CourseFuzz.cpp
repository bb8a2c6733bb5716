// libFuzzer target: a course file as it may come off a disk or a bad edit,
// taken as far as the game takes it. Either a course or its faults, never
// both and never neither; a course that reads is filled and checked against a
// small car park as the course scene does, and one that passes its checks is
// built into a scene, woken and run for half a second of play: everything it
// placed, and everything its traffic moved, stays finite and on the plan.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "tests/world/CourseFixture.h"
#include "world/CourseBuilder.h"
#include "world/CourseFill.h"
#include "world/CourseLoader.h"
#include "world/CourseValidator.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

namespace {

// The plan's edge plus what a car or a route may reach past a point on it,
// and the heights from below the ground floor to above the top deck.
constexpr float kRoom = 12.0f;
constexpr float kLowest = -5.0f;
constexpr float kHighest = 30.0f;

bool onPlan(const world::CourseWorld& w, glm::vec2 p) {
  return std::isfinite(p.x) && std::isfinite(p.y) && p.x >= w.planMin.x && p.x <= w.planMax.x && p.y >= w.planMin.y &&
         p.y <= w.planMax.y;
}

bool inPark(const world::CourseWorld& w, glm::vec3 p) {
  return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z) && p.x >= w.planMin.x - kRoom &&
         p.x <= w.planMax.x + kRoom && p.z >= w.planMin.y - kRoom && p.z <= w.planMax.y + kRoom && p.y >= kLowest &&
         p.y <= kHighest;
}

// Builds the course as course 0's groups, wakes them and plays on; traps on anything off the car park.
void buildAndPlay(const world::CourseWorld& park, const world::Course& course) {
  // An engine of its own each time: nothing carries over from one input to the next.
  engine::Engine e;
  e.registerScene("Fuzz", [&](engine::Engine& en) { world::buildCourseGroups(en, park, 0, &course); });
  e.loadSceneNow("Fuzz");
  engine::GameObject* groups[] = {e.findIncludingInactive(world::obstacleGroupName(0)),
                                  e.findIncludingInactive(world::checkPointGroupName(0))};
  for (engine::GameObject* g : groups) {
    if (!g) __builtin_trap();
    g->setActive(true);
  }
  for (int frame = 0; frame < 30; ++frame) e.step(1.0 / 60.0);
  for (engine::GameObject* g : groups)
    for (const engine::Transform* t : g->transform().descendants())
      if (!inPark(park, t->position())) __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  world::CourseLoad load = world::parseCourse(text, "course-1-04.json");
  if (load.course.has_value() == !load.faults.empty()) __builtin_trap();
  if (!load.course) return 0;
  static const world::CourseWorld park = coursefixture::smallPark();
  world::Course& course = *load.course;
  world::applyCourseFill(course, coursefixture::kStart);
  const auto faults = world::validateCourse(course, park, coursefixture::kStart, coursefixture::kTurn);
  if (!faults.empty()) return 0;
  // What the builder is given: every position it places on the plan.
  for (const auto& m : course.markers)
    if (!onPlan(park, m.at)) __builtin_trap();
  for (const auto& o : course.objects)
    if (!onPlan(park, o.where.at) || !std::isfinite(o.yaw)) __builtin_trap();
  for (const auto& t : course.traffic) {
    if (!onPlan(park, t.start.at) || !std::isfinite(t.yaw)) __builtin_trap();
    for (const auto& p : t.route)
      if (!onPlan(park, p)) __builtin_trap();
  }
  buildAndPlay(park, course);
  return 0;
}
