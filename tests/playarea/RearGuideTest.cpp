// The reversing camera's guide lines against where the car really goes: the
// car backs at a fixed steer on a flat floor, and each rear wheel stays on the
// line drawn for it before it moved.
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "playarea/RearGuide.h"
#include "vehicle/CarBuilder.h"
#include "vehicle/VehicleController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

struct Case {
  const char* name;
  float steer;  // the driver's steering, -1..1
  float within; // how far a wheel may stray from its line (m)
};

// The distance from a point to a line of points close together (m).
float offLine(glm::vec2 p, const std::vector<glm::vec2>& line) {
  float best = 1e9f;
  for (std::size_t i = 1; i < line.size(); ++i) {
    const glm::vec2 a = line[i - 1], ab = line[i] - a;
    const float t = std::clamp(glm::dot(p - a, ab) / std::max(1e-9f, glm::dot(ab, ab)), 0.0f, 1.0f);
    best = std::min(best, glm::length(p - (a + ab * t)));
  }
  return best;
}

TEST(RearGuide, EachRearWheelBacksAlongItsLineAtAFixedSteer) {
  // The tyres slip a little at full lock, so the car turns a few per cent wider than a car rolling
  // without slip would: 14 cm off at the far end of the lines (3 cm at half lock).
  const Case cases[] = {{"full lock right", 1.0f, 0.16f}, {"half lock left", -0.5f, 0.05f}, {"straight", 0.0f, 0.01f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Engine e;
    auto& ground = e.createObject("Ground");
    ground.transform().setPosition({0, -0.5f, 0});
    ground.addComponent<engine::BoxCollider>(glm::vec3(400, 1, 400));
    auto& car = e.createObject("My_Car");
    car.transform().setPosition({0, 0.05f, 0});
    const vehicle::CarSettings settings;
    const vehicle::CarParts parts = vehicle::buildCar(car, settings);
    auto& controller = *parts.controller;
    controller.startEngine();
    controller.setSemiAutomaticGear(true);
    const auto step = [&](float s) {
      for (int i = 0; i < static_cast<int>(s * 60.0f); ++i) e.step(1.0 / 60.0);
    };
    // Settled in reverse with the wheel turned, standing on the brake.
    controller.shiftTo(-1);
    controller.setDriverInput({0.0f, 1.0f, c.steer, false});
    step(1.5f);
    ASSERT_EQ(controller.currentGear(), -1);
    const float steerAngle = controller.steerAngle();
    const rearview::Axles axles = rearview::axlesOf(settings, -1.95f);
    // The lines as drawn now, in the world: each wheel's from where it stands to 4 m back.
    const glm::mat4 start = car.transform().localToWorldMatrix();
    std::array<std::vector<glm::vec2>, 2> lines;
    for (float s = 0.0f; s <= 4.0f; s += 0.01f) {
      const auto w = rearview::rearWheelsAfter(axles, steerAngle, s);
      for (std::size_t side = 0; side < 2; ++side) {
        const glm::vec4 p = start * glm::vec4(w[side].x, 0.0f, w[side].y, 1.0f);
        lines[side].push_back({p.x, p.z});
      }
    }
    // A walking pace back, as a player backs into a bay, as far as the lines reach: the rear axle
    // backs the overhang behind it and then 2 m more.
    controller.setDriverInput({0.3f, 0.0f, c.steer, false});
    const float reach = axles.rearAxleZ - axles.bumperZ + rearview::kMarks.back();
    const auto axle = [&] { return car.transform().transformPoint({0.0f, 0.0f, axles.rearAxleZ}); };
    float backed = 0.0f, worst = 0.0f;
    glm::vec3 last = axle();
    while (backed < reach && e.time().time() < 30.0) {
      step(1.0f / 30.0f);
      backed += glm::length(axle() - last);
      last = axle();
      for (std::size_t side = 0; side < 2; ++side) {
        const glm::vec3 w = car.transform().transformPoint(settings.wheelPositions[2 + side]);
        worst = std::max(worst, offLine({w.x, w.z}, lines[side]));
      }
    }
    EXPECT_GE(backed, reach) << "the car did not back as far as the lines reach";
    EXPECT_LT(controller.forwardSpeedKmh(), -1.0f);
    EXPECT_LT(worst, c.within) << "steer " << steerAngle << " degrees";
  }
}

TEST(RearGuide, TheMarksLieAcrossThePathAtTheirDistancesBehindTheBumper) {
  const rearview::Axles axles = rearview::axlesOf(vehicle::CarSettings{}, -1.95f);
  const auto strokes = rearview::guideStrokes(axles, 0.0f);
  // Straight back: the last three strokes are the marks, 0.5, 1 and 2 m behind the bumper, wheel to wheel.
  for (std::size_t m = 0; m < 3; ++m) {
    const rearview::Stroke& s = strokes[strokes.size() - 3 + m];
    EXPECT_NEAR(s.from.z, -1.95f - rearview::kMarks[m], 1e-4f);
    EXPECT_NEAR(s.to.z, s.from.z, 1e-4f);
    EXPECT_NEAR(s.to.x - s.from.x, 2.0f * axles.halfTrack, 1e-4f);
    EXPECT_EQ(s.band, static_cast<int>(m));
  }
  // Turned, the far mark swings the way the rear goes: right with the wheel to the right.
  const auto right = rearview::guideStrokes(axles, 30.0f);
  EXPECT_GT(right.back().from.x, strokes.back().from.x + 0.3f);
}

} // namespace
