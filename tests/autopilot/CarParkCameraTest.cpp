// The chase camera through a whole course in the car park: the autopilot
// drives the course (floors under low ceilings, pillars, ramps, tight bays)
// and every frame the camera must see the car with nothing solid between
// them (so it is never inside or behind a wall, pillar, ramp or ceiling), stay
// out of the car, and never jump (no step over kMaxStep in a frame).
#include "autopilot/Autopilot.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/RigidBody.h"
#include "playarea/CourseAutopilot.h"
#include "playarea/PlayArea.h"
#include "tests/autopilot/CourseRun.h"
#include "vehicle/ChaseCamera.h"
#include "vehicle/VehicleController.h"
#include "world/CarCollision.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

// 0.5 m in a frame (30 m/s): the car turns on the spot at a bay, which swings
// the camera round it as fast as it may; a pillar or a ceiling never moves it more.
constexpr float kMaxStep = 0.5f;

using CameraCase = autopilot_test::CourseId;
class CarParkCamera : public ::testing::TestWithParam<CameraCase> {};

TEST_P(CarParkCamera, SeesTheCarThroughNothingAndNeverJumps) {
  const CameraCase c = GetParam();
  engine::Engine e;
  const std::string data = ::testing::TempDir() + "/camera-" + std::to_string(c.mode) + "-" + std::to_string(c.level);
  ASSERT_TRUE(autopilot_test::startCourse(e, c, data));
  PlayArea* pa = PlayArea::instance;
  ASSERT_NE(pa, nullptr);
  ASSERT_TRUE(play::startDemo(e));
  ASSERT_TRUE(play::courseAutopilot(e)->awaitPlan()) << play::courseAutopilot(e)->lastFailure();
  auto* chase = e.findObjectOfType<vehicle::ChaseCamera>();
  ASSERT_NE(chase, nullptr);
  engine::Transform* car = chase->target();
  ASSERT_NE(car, nullptr);
  const vehicle::CarSettings& s = car->gameObject().getComponent<vehicle::VehicleController>()->settings();
  auto* contacts = car->gameObject().getComponent<CarCollision>();
  const auto& physics = engine::PhysicsSystem::of(e);

  constexpr double kFrame = 1.0 / 60.0;
  glm::vec3 last = chase->transform().position();
  float worstStep = 0.0f;
  int blockedFrames = 0, insideFrames = 0, jumps = 0, frames = 0;
  for (double t = 0.0; t < pa->TargetTime + 20.0 && contacts && contacts->hited; t += kFrame, ++frames) {
    e.step(kFrame);
    const glm::vec3 cam = chase->transform().position();
    const float step = glm::length(cam - last);
    last = cam;
    worstStep = std::max(worstStep, step);
    if (step > kMaxStep && ++jumps <= 3) ADD_FAILURE() << "jump of " << step << " m at " << t << " s";
    // Inside the car's body box?
    const glm::vec3 local = glm::inverse(car->rotation()) * (cam - car->position()) - s.bodyCenter;
    if (glm::all(glm::lessThan(glm::abs(local), s.bodySize * 0.5f + 0.05f)) && ++insideFrames <= 3)
      ADD_FAILURE() << "camera inside the car at " << t << " s";
    // Anything fixed between the roof and the camera?
    const glm::vec3 roof = car->position() + car->up() * (s.bodyCenter.y + s.bodySize.y * 0.5f + 0.1f);
    const glm::vec3 line = cam - roof;
    const float len = glm::length(line);
    if (len < 0.05f) continue;
    for (const engine::RaycastHit& h :
         physics.raycastAll(roof, line / len, len, engine::kAllLayers, engine::QueryTriggers::Ignore)) {
      if (!h.gameObject || h.rigidBody) continue;
      if (&h.gameObject->transform() == car || h.gameObject->transform().isChildOf(*car)) continue;
      if (++blockedFrames <= 3)
        ADD_FAILURE() << "\"" << h.gameObject->name() << "\" between the car and the camera at " << t << " s, camera ("
                      << cam.x << ", " << cam.y << ", " << cam.z << ")";
      break;
    }
  }
  std::printf("course %d-%02d: %d frames, largest camera step %.3f m, blocked %d, inside the car %d\n", c.mode,
              c.level, frames, worstStep, blockedFrames, insideFrames);
  EXPECT_EQ(blockedFrames, 0);
  EXPECT_EQ(insideFrames, 0);
}

INSTANTIATE_TEST_SUITE_P(Courses, CarParkCamera, ::testing::ValuesIn(autopilot_test::coursesOnDisk({1})),
                         [](const auto& info) {
                           return "course_" + std::to_string(info.param.mode) + "_" +
                                  (info.param.level < 10 ? "0" : "") + std::to_string(info.param.level);
                         });

} // namespace
