// The chase camera in the places a car park puts it: each row drives a car
// along a scripted path past real colliders and checks, every frame, the
// property that row is about.
//
// Everywhere: the camera is never inside the car or inside anything solid.
// The step threshold (kMaxStep) is the most the camera may move in one frame
// (1/60 s): 0.3 m, 18 m/s, about four times the car's own 15 km/h, so the
// camera may move in quickly but a pillar row can never make it jump. And it
// never pumps: once it has eased back out it is not drawn in again. The
// cut-away top view stands high over the car with the ceiling over it cut away.
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "vehicle/CarBuilder.h"
#include "vehicle/ChaseCamera.h"
#include "vehicle/VehicleController.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr float kMaxStep = 0.3f;
constexpr float kFrame = 1.0f / 60.0f;

struct Box {
  glm::vec3 centre, size;
  bool contains(glm::vec3 p, float grow = 0.0f) const {
    const glm::vec3 d = glm::abs(p - centre);
    return d.x < size.x / 2 + grow && d.y < size.y / 2 + grow && d.z < size.z / 2 + grow;
  }
};

struct Frame {
  glm::vec3 camera, forward, car;
  float lens; // field of view, degrees
  float cut;  // the camera's cut height
};

struct Scenario {
  const char* name;
  std::vector<Box> solids;
  vehicle::ChaseView view;
  /// Otherwise the car's own distance and height (7 m back, 2.9 m up) with the view's angles.
  bool wholeView;
  /// The car's position at time t (s); it always heads +z.
  std::function<glm::vec3(float)> path;
  float seconds;
  /// The row's own property for one frame: empty when it holds, else what went wrong.
  std::function<std::string(const Frame&, const Scenario&)> holds;
};

std::string fmt(const char* what, glm::vec3 p) {
  char b[160];
  std::snprintf(b, sizeof b, "%s (%.2f, %.2f, %.2f)", what, p.x, p.y, p.z);
  return b;
}

const Box kWallBehind{{0, 1.5f, -7.0f}, {12, 3, 0.4f}};          // face at z = -6.8
const Box kLowCeiling{{0, 2.45f, 35.0f}, {20, 0.3f, 50}};         // underside 2.3 m, from z = 10 to 60
std::vector<Box> pillarRow() {
  std::vector<Box> row;
  for (float z = 6.0f; z < 50.0f; z += 4.0f) row.push_back({{-1.9f, 1.5f, z}, {0.5f, 3.0f, 0.5f}});
  return row;
}

/// Straight along +z at `kmh` from z0 (negative speeds reverse), stopping at z1.
std::function<glm::vec3(float)> straight(float z0, float z1, float kmh) {
  return [=](float t) {
    const float z = z0 + kmh / 3.6f * t;
    return glm::vec3(0, 0, kmh > 0 ? std::min(z, z1) : std::max(z, z1));
  };
}

// The top view as the course sets it.
constexpr vehicle::ChaseView kCutAwayTop{.distance = 0, .height = 11, .yawAngle = 270, .pitchAngle = 90, .cutAway = true};

const Scenario kScenarios[] = {
    {"reversing towards a wall: in front of it, then over the roof looking down",
     {kWallBehind},
     {},
     false,
     straight(0.0f, -4.6f, -5.0f), // the rear bumper ends 0.25 m from the wall
     5.0f,
     [](const Frame& f, const Scenario&) -> std::string {
       if (f.camera.z < -6.8f + 0.1f) return fmt("camera at or behind the wall", f.camera);
       if (f.car.z <= -4.59f && (f.camera.y < 1.4f + 0.8f || f.forward.y > -0.5f))
         return fmt("at the wall the camera should stand over the roof looking down", f.camera);
       return {};
     }},
    {"pillar row passing on the left of a view turned 25 degrees",
     pillarRow(),
     {.pitchAngle = 20, .viewAngle = 25},
     false,
     straight(0.0f, 55.0f, 15.0f),
     13.0f,
     [](const Frame&, const Scenario&) -> std::string { return {}; }},
    {"driving in under a low ceiling: below it whenever under it",
     {kLowCeiling},
     {},
     false,
     straight(0.0f, 40.0f, 10.0f),
     15.0f,
     [](const Frame& f, const Scenario&) -> std::string {
       const bool under = std::abs(f.camera.x) < 10.0f && f.camera.z > 10.0f - 0.05f && f.camera.z < 60.0f;
       if (under && f.camera.y > 2.3f - 0.05f) return fmt("camera at or above the ceiling", f.camera);
       if (f.car.z > 20.0f && f.camera.z < 10.0f) return fmt("camera left outside the car park", f.camera);
       return {};
     }},
    {"top view in the open: straight over the car looking down",
     {},
     {.distance = 0, .height = 5, .yawAngle = 270, .pitchAngle = 90},
     true,
     straight(0.0f, 5.0f, 3.0f),
     3.0f,
     [](const Frame& f, const Scenario&) -> std::string {
       if (glm::length(glm::vec2(f.camera.x - f.car.x, f.camera.z - f.car.z)) > 0.2f)
         return fmt("not over the car", f.camera);
       if (std::abs(f.camera.y - 5.0f) > 0.05f || f.forward.y > -0.99f) return fmt("not 5 m up looking down", f.camera);
       if (std::abs(f.lens - 60.0f) > 0.01f) return "the lens changed in the open";
       return {};
     }},
    {"cut-away top view under a low ceiling: high over the car, the ceiling cut away over its roof",
     {kLowCeiling},
     kCutAwayTop,
     true,
     straight(20.0f, 25.0f, 3.0f),
     3.0f,
     [](const Frame& f, const Scenario&) -> std::string {
       if (std::abs(f.camera.y - 11.0f) > 0.05f || f.forward.y > -0.99f) return fmt("not 11 m up looking down", f.camera);
       // Over the roof (1.4 m) with room for the guide arrow, under the ceiling (2.3 m).
       if (!(f.cut > 1.4f + 0.5f && f.cut < 2.3f - 0.05f)) return "cut at " + std::to_string(f.cut) + " m";
       if (std::abs(f.lens - 60.0f) > 0.01f) return "the lens changed";
       return {};
     }},
    {"cut-away top view driving out from under a low ceiling: nothing cut once clear of it",
     {kLowCeiling},
     kCutAwayTop,
     true,
     straight(50.0f, 75.0f, 10.0f),
     9.0f,
     [](const Frame& f, const Scenario&) -> std::string {
       if (f.car.z < 57.0f && !(f.cut < 2.3f)) return "the ceiling over the car is not cut away";
       // Its back end clear of the ceiling at z = 62.3, then half a second more.
       if (f.car.z > 64.0f && std::isfinite(f.cut)) return "still cut in the open, at " + std::to_string(f.cut) + " m";
       return {};
     }},
    {"cut-away top view in the open: nothing cut",
     {},
     kCutAwayTop,
     true,
     straight(0.0f, 5.0f, 3.0f),
     3.0f,
     [](const Frame& f, const Scenario&) -> std::string {
       if (std::abs(f.camera.y - 11.0f) > 0.05f) return fmt("not 11 m up", f.camera);
       if (std::isfinite(f.cut)) return "cut at " + std::to_string(f.cut) + " m";
       return {};
     }},
    {"top view under a low ceiling: over the car, below the ceiling, a wider lens",
     {kLowCeiling},
     {.distance = 0, .height = 5, .yawAngle = 270, .pitchAngle = 90},
     true,
     straight(20.0f, 25.0f, 3.0f),
     3.0f,
     [](const Frame& f, const Scenario&) -> std::string {
       if (f.camera.y > 2.3f - 0.05f || f.camera.y < 1.4f + 0.1f) return fmt("not between roof and ceiling", f.camera);
       if (f.forward.y > -0.99f) return fmt("not looking down", f.camera);
       // Held to about 2.25 m of the 5 m it wants: the lens widens to show as much floor.
       if (f.lens < 90.0f) return "the lens did not widen under the ceiling";
       return {};
     }},
};

class ChaseScene : public ::testing::TestWithParam<size_t> {};

TEST_P(ChaseScene, HoldsItsPropertyEveryFrame) {
  const Scenario& s = kScenarios[GetParam()];
  engine::Engine e;
  engine::PhysicsSystem::of(e);
  auto& ground = e.createObject("Ground");
  ground.transform().setPosition({0, -0.5f, 0});
  ground.addComponent<engine::BoxCollider>(glm::vec3(400, 1, 400));
  for (const Box& b : s.solids) {
    auto& o = e.createObject("Solid");
    o.transform().setPosition(b.centre);
    o.addComponent<engine::BoxCollider>(b.size);
  }
  // The car, moved along its path as a kinematic body (the camera cares where it is, not why).
  auto& carObject = e.createObject("My_Car");
  carObject.transform().setPosition(s.path(0.0f));
  const vehicle::CarParts parts = vehicle::buildCar(carObject, vehicle::CarSettings{});
  parts.controller->cameraConfig = {7.0f, 2.9f};
  parts.body->setKinematic(true);
  const vehicle::CarSettings& car = parts.controller->settings();
  const Box carBox{car.bodyCenter, car.bodySize};

  auto& rig = e.createObject("Main Camera");
  auto& chase = rig.addComponent<vehicle::ChaseCamera>();
  chase.setTarget(&carObject.transform());
  if (s.wholeView) chase.setView(s.view);
  else {
    chase.setPitchAngle(s.view.pitchAngle);
    chase.setViewAngle(s.view.viewAngle);
  }

  const int frames = static_cast<int>(s.seconds * 60.0f);
  glm::vec3 last{0.0f};
  float worstStep = 0.0f;
  // Pumping: the line of sight's length going in again after it went out.
  float turn = 0.0f;
  int direction = 0, pullInsAfterOut = 0;
  int failures = 0;
  for (int i = 0; i < frames && failures < 5; ++i) {
    parts.body->setPose(s.path(static_cast<float>(i) * kFrame), glm::quat(1, 0, 0, 0));
    e.step(kFrame);
    const Frame f{rig.transform().position(), rig.transform().forward(), carObject.transform().position(),
                  chase.camera()->fieldOfView, chase.camera()->cutHeight};
    std::string wrong;
    if (carBox.contains(f.camera - f.car, 0.05f)) wrong = fmt("camera inside the car", f.camera);
    for (const Box& b : s.solids)
      if (b.contains(f.camera, 0.05f)) wrong = fmt("camera inside a solid", f.camera);
    if (i > 0) {
      const float step = glm::length(f.camera - last);
      worstStep = std::max(worstStep, step);
      if (step > kMaxStep) wrong = fmt("camera jumped to", f.camera);
    }
    if (wrong.empty()) wrong = s.holds(f, s);
    if (!wrong.empty()) {
      ADD_FAILURE() << s.name << ", frame " << i << ": " << wrong;
      ++failures;
    }
    last = f.camera;
    const float reach = chase.rig().reach();
    if (i == 0 || (direction >= 0 && reach > turn) || (direction <= 0 && reach < turn)) turn = reach;
    if (direction >= 0 && reach < turn - 0.05f) {
      if (direction > 0) ++pullInsAfterOut;
      direction = -1;
      turn = reach;
    } else if (direction <= 0 && reach > turn + 0.05f) {
      direction = 1;
      turn = reach;
    }
  }
  EXPECT_EQ(pullInsAfterOut, 0) << s.name << ": the camera pumped in and out";
  std::printf("[ chase ] %s: largest step %.3f m\n", s.name, worstStep);
}

INSTANTIATE_TEST_SUITE_P(Scenarios, ChaseScene, ::testing::Range<size_t>(0, std::size(kScenarios)));

} // namespace
