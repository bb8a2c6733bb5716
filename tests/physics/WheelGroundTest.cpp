// A wheel reports what it stands on; a trigger under it is never ground.
#include "PhysicsFixture.h"

#include "engine/physics/WheelCollider.h"
#include "vehicle/CarBuilder.h"

#include <cmath>
#include <limits>

namespace physics_test {
namespace {

class WheelGround : public PhysicsFixture {
protected:
  vehicle::CarParts car(glm::vec3 at) {
    engine::GameObject& o = e.createObject("My_Car");
    o.setTag("Player");
    o.transform().setPosition(at);
    return vehicle::buildCar(o, vehicle::CarSettings{}, false);
  }
};

TEST_F(WheelGround, EachWheelReportsTheColliderAndTagUnderIt) {
  floor("Untagged");
  // A parking place under the rear wheels only.
  auto& place = box("ParkingPlace", {0, 0.01f, -1.5f}, false, {3, 0.02f, 1.5f});
  // Set down slightly above the floor, so that the following second of steps lets the springs
  // settle before anything is read.
  const auto parts = car({0, 0.1f, 0});
  steps(60);
  for (size_t i = 0; i < 4; ++i) {
    engine::WheelHit hit;
    ASSERT_TRUE(parts.wheels[i]->getGroundHit(hit)) << i;
    EXPECT_TRUE(parts.wheels[i]->isGrounded());
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-3f);
    // Wheels 2 and 3 are the rear pair. The place covers z from -2.25 to -0.75 and its top is at
    // 0.01 + 0.01 = 0.02, so the front pair must still report the floor.
    if (i >= 2) {
      EXPECT_EQ(hit.collider, place.getComponent<engine::BoxCollider>());
      EXPECT_EQ(hit.tag, "ParkingPlace");
      EXPECT_NEAR(hit.point.y, 0.02f, 2e-3f);
    } else {
      EXPECT_EQ(hit.gameObject->name(), "Floor");
      EXPECT_EQ(hit.tag, "Untagged");
    }
  }
}

TEST_F(WheelGround, ATriggerAtGroundLevelIsNotGroundAndTheCarStaysOnItsWheels) {
  floor("Untagged");
  // Fills y from 0 to 0.1 under the whole car. If the wheel rays counted it, they would stop there
  // and report the checkpoint instead of the floor.
  trigger("CheckPoint", {0, 0.05f, 0}, {10, 0.1f, 10});
  const auto parts = car({0, 0.1f, 0});
  steps(90);
  for (auto* w : parts.wheels) {
    ASSERT_TRUE(w->isGrounded());
    EXPECT_EQ(w->lastHit().gameObject->name(), "Floor");
  }
  EXPECT_NEAR(parts.body->transform().position().y, 0.0f, 0.03f) << "riding on its springs, not its belly";
}

TEST_F(WheelGround, AWheelInTheAirIsNotGroundedAndHangsFullyExtended) {
  // This test makes no floor, so there is nothing for the rays to find.
  const auto parts = car({0, 10, 0});
  steps(2);
  engine::WheelHit hit;
  EXPECT_FALSE(parts.wheels[0]->getGroundHit(hit));
  EXPECT_EQ(hit.collider, nullptr);
  glm::vec3 p;
  glm::quat q;
  // The pose is valid without a hit: the wheel's centre then hangs the full suspension distance
  // below its mount. Comparing heights alone works because the car is still level.
  parts.wheels[0]->getWorldPose(p, q);
  const glm::vec3 top = parts.wheels[0]->transform().position();
  EXPECT_NEAR(top.y - p.y, parts.wheels[0]->suspensionDistance(), 1e-4f);
}

TEST_F(WheelGround, ADestroyedGroundLeavesNoDanglingHit) {
  auto& place = box("ParkingPlace", {0, -0.5f, 0}, false, {20, 1, 20});
  const auto parts = car({0, 0.1f, 0});
  steps(10);
  ASSERT_TRUE(parts.wheels[0]->isGrounded());
  // No step runs between this and the next two checks, so destroying the object must itself clear
  // the stored hit rather than wait for the next ray.
  e.destroy(place);
  EXPECT_FALSE(parts.wheels[0]->isGrounded());
  EXPECT_EQ(parts.wheels[0]->lastHit().gameObject, nullptr);
  steps(10);
  EXPECT_FALSE(parts.wheels[0]->isGrounded());
}

TEST_F(WheelGround, RequestsThatAreNotNumbersCountAsNone) {
  floor();
  const auto parts = car({0, 0.1f, 0});
  steps(30);
  for (auto* w : parts.wheels) {
    // Each of these must read back as zero. A single NaN reaching the forces would spread into the
    // body's pose and stay there.
    w->setSteerAngle(std::nanf(""));
    w->setMotorTorque(std::numeric_limits<float>::infinity());
    w->setBrakeTorque(std::nanf(""));
  }
  steps(30);
  const glm::vec3 p = parts.body->transform().position();
  // A NaN or an infinity in one coordinate makes the sum non-finite too, so one check covers all
  // three.
  EXPECT_TRUE(std::isfinite(p.x + p.y + p.z));
  EXPECT_EQ(parts.wheels[0]->steerAngle(), 0.0f);
  EXPECT_EQ(parts.wheels[0]->motorTorque(), 0.0f);
  EXPECT_NEAR(p.x, 0.0f, 0.01f);
}

TEST_F(WheelGround, AScaledCarStillStandsOnItsWheels) {
  floor();
  const auto parts = car({0, 0.1f, 0});
  // Scaled after the car is built, so the wheels have to pick up the change from the transform.
  parts.body->transform().setLocalScale(glm::vec3(0.92f)); // the small-car sub-mode
  steps(90);
  for (auto* w : parts.wheels) {
    ASSERT_TRUE(w->isGrounded());
    glm::vec3 p;
    glm::quat q;
    w->getWorldPose(p, q);
    // radius() stays unscaled, hence the factor: a wheel of radius 0.5 would have its centre at
    // 0.46.
    EXPECT_NEAR(p.y, w->radius() * 0.92f, 0.01f) << "the visible wheel touches the ground";
  }
  EXPECT_NEAR(parts.body->transform().position().y, 0.0f, 0.03f);
}

TEST_F(WheelGround, WheelRaysHitWhatTheWorldsRayTestHits) {
  // Large static boxes (kept as exact triangles), a small one, tilted ones and
  // rays from inside a box: each wheel's ground is what a world ray cast finds.
  struct Case {
    const char* what;
    glm::vec3 size, euler;
    // Given separately from the size so that tilted and level boxes can be placed by the same
    // rule.
    float top; // height of the top face's centre, under the car
  };
  const Case cases[] = {
      {"wide floor", {4000, 1, 4000}, {0, 0, 0}, 0.0f},
      {"tilted deck", {60, 1, 60}, {-5, 20, 3}, 0.1f},
      {"ramp", {30, 0.5f, 30}, {7, -35, 0}, 0.1f},
      {"small box", {3, 1, 6}, {3, 0, -2}, 0.05f},
      {"wheels inside", {40, 0.5f, 40}, {0, 10, 0}, 0.4f},
  };
  for (const Case& c : cases) {
    // A fresh world for each case keeps the boxes from overlapping one another.
    engine::Engine world;
    // Hides the fixture's member of the same name, which belongs to a different engine.
    auto& physics = engine::PhysicsSystem::of(world);
    auto& ground = world.createObject("Ground");
    ground.transform().setEulerAngles(c.euler);
    // Steps back from the wanted top-face centre by half the thickness along the box's own up
    // axis, so the rotation must already be set. For the wide floor this gives a centre at y =
    // -0.5.
    ground.transform().setPosition(glm::vec3(0, c.top, 0) - ground.transform().up() * (c.size.y / 2));
    auto& groundCollider = ground.addComponent<engine::BoxCollider>(c.size);
    auto& o = world.createObject("My_Car");
    o.transform().setPosition({0, -0.05f, 0});
    const auto parts = vehicle::buildCar(o, vehicle::CarSettings{}, false);
    parts.body->setKinematic(true); // held still: the rays see the same pose as the check below
    world.step(1.0 / 60.0);
    for (auto* w : parts.wheels) {
      const glm::vec3 top = w->transform().position();
      const glm::vec3 down = -w->transform().up();
      // Suspension distance plus radius reaches the lowest point of a fully extended wheel, so
      // this ray covers the same stretch as the wheel's own.
      const auto ray = physics.raycast(top, down, w->suspensionDistance() + w->radius());
      ASSERT_TRUE(ray) << c.what;
      ASSERT_TRUE(w->isGrounded()) << c.what;
      EXPECT_EQ(w->lastHit().collider, &groundCollider) << c.what;
      EXPECT_NEAR(glm::distance(w->lastHit().point, ray->point), 0.0f, 1e-5f) << c.what;
      EXPECT_NEAR(glm::dot(w->lastHit().normal, ray->normal), 1.0f, 1e-6f) << c.what;
    }
  }
}

TEST_F(WheelGround, AStaticGroundMovedThroughItsParentCarriesTheWheelsAlong) {
  // Static colliders are only looked at when something sets their transforms
  // or a parent's: a lift that game code raises must still lift the car.
  auto& lift = e.createObject("Lift");
  // The deck's top is level with the lift's origin: its centre is 0.5 below and it is 1 thick.
  auto& deck = e.createObject("Deck", &lift.transform());
  deck.transform().setLocalPosition({0, -0.5f, 0});
  deck.addComponent<engine::BoxCollider>(glm::vec3(20, 1, 20));
  const auto parts = car({0, 0.1f, 0});
  steps(60);
  ASSERT_TRUE(parts.wheels[0]->isGrounded());
  EXPECT_NEAR(parts.wheels[0]->lastHit().point.y, 0.0f, 1e-4f);
  for (int i = 1; i <= 60; ++i) {
    // Only the parent is moved, by 0.01 a step, which ends at 0.6 after 60 steps. The deck's own
    // transform is never set again.
    lift.transform().setPosition({0, 0.01f * static_cast<float>(i), 0});
    steps(1);
  }
  // Half a second for the springs to come to rest after the lift stops.
  steps(30);
  EXPECT_NEAR(parts.wheels[0]->lastHit().point.y, 0.6f, 1e-4f);
  EXPECT_NEAR(parts.body->transform().position().y, 0.6f, 0.03f) << "riding on its springs on the raised deck";
}

} // namespace
} // namespace physics_test
