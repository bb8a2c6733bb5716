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
  const auto parts = car({0, 0.1f, 0});
  steps(60);
  for (size_t i = 0; i < 4; ++i) {
    engine::WheelHit hit;
    ASSERT_TRUE(parts.wheels[i]->getGroundHit(hit)) << i;
    EXPECT_TRUE(parts.wheels[i]->isGrounded());
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-3f);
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
  const auto parts = car({0, 10, 0});
  steps(2);
  engine::WheelHit hit;
  EXPECT_FALSE(parts.wheels[0]->getGroundHit(hit));
  EXPECT_EQ(hit.collider, nullptr);
  glm::vec3 p;
  glm::quat q;
  parts.wheels[0]->getWorldPose(p, q);
  const glm::vec3 top = parts.wheels[0]->transform().position();
  EXPECT_NEAR(top.y - p.y, parts.wheels[0]->suspensionDistance(), 1e-4f);
}

TEST_F(WheelGround, ADestroyedGroundLeavesNoDanglingHit) {
  auto& place = box("ParkingPlace", {0, -0.5f, 0}, false, {20, 1, 20});
  const auto parts = car({0, 0.1f, 0});
  steps(10);
  ASSERT_TRUE(parts.wheels[0]->isGrounded());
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
    w->setSteerAngle(std::nanf(""));
    w->setMotorTorque(std::numeric_limits<float>::infinity());
    w->setBrakeTorque(std::nanf(""));
  }
  steps(30);
  const glm::vec3 p = parts.body->transform().position();
  EXPECT_TRUE(std::isfinite(p.x + p.y + p.z));
  EXPECT_EQ(parts.wheels[0]->steerAngle(), 0.0f);
  EXPECT_EQ(parts.wheels[0]->motorTorque(), 0.0f);
  EXPECT_NEAR(p.x, 0.0f, 0.01f);
}

TEST_F(WheelGround, AScaledCarStillStandsOnItsWheels) {
  floor();
  const auto parts = car({0, 0.1f, 0});
  parts.body->transform().setLocalScale(glm::vec3(0.92f)); // the small-car sub-mode
  steps(90);
  for (auto* w : parts.wheels) {
    ASSERT_TRUE(w->isGrounded());
    glm::vec3 p;
    glm::quat q;
    w->getWorldPose(p, q);
    EXPECT_NEAR(p.y, w->radius() * 0.92f, 0.01f) << "the visible wheel touches the ground";
  }
  EXPECT_NEAR(parts.body->transform().position().y, 0.0f, 0.03f);
}

} // namespace
} // namespace physics_test
