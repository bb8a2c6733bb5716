/*
 * Checks the alignment component end to end in a running engine: a fixture builds a kinematic car
 * with one physics wheel and a separate visible wheel, tests add ground or trigger boxes, step
 * frames, and then read where the visible wheel ended up. Expected heights follow from the wheel
 * centre at y = 1: hit height plus scaled radius on solid ground, or the centre minus the scaled
 * suspension distance otherwise. A test must call build() before ground-independent reads such as
 * visibleY(), because the fixture's pointers are null until then.
 */
#include "world/WheelAlignment.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WheelCollider.h"

#include <gtest/gtest.h>

namespace {

constexpr double kFrame = 1.0 / 60.0;

// A kinematic car body held at y = 1 with one wheel: centre at the wheel
// object's origin, radius 0.3, suspension 0.2, so the ray reaches y = 0.5.
struct WheelAlignmentTest : ::testing::Test {
  engine::Engine e;
  engine::WheelCollider* wheel = nullptr;
  engine::GameObject* visible = nullptr;
  WheelAlignment* align = nullptr;

  // The scale goes on the visible wheel only; the physics wheel keeps radius 0.3 and suspension
  // 0.2. A test can therefore tell which of the two objects the ray length and offsets are scaled
  // by.
  void build(float visibleScale = 1.0f) {
    auto& car = e.createObject("Car");
    car.transform().setPosition({0, 1, 0});
    car.addComponent<engine::RigidBody>(800.0f).setKinematic(true);
    // With half a height of 0.5 around y = 1 this box spans y = 0.5 to 1.5, so the wheel's ray
    // starts inside the car's own collider. The expected heights hold only if the car's own body
    // is not taken for ground.
    car.addComponent<engine::BoxCollider>(glm::vec3(1.6f, 1.0f, 3.0f)); // encloses the wheel centre
    auto& w = e.createObject("Wheel_FL", &car.transform());
    wheel = &w.addComponent<engine::WheelCollider>();
    wheel->setRadius(0.3f);
    wheel->setSuspensionDistance(0.2f);
    visible = &e.createObject("WheelVisual", &car.transform());
    visible->transform().setLocalScale(glm::vec3(visibleScale));
    align = &visible->addComponent<WheelAlignment>();
    align->PhysicsWheel = wheel;
  }
  void ground(float top, bool trigger = false) {
    auto& g = e.createObject(trigger ? "Trigger" : "Ground");
    // The box is 0.1 thick, so placing its centre 0.05 lower puts its upper face exactly at `top`.
    g.transform().setPosition({0, top - 0.05f, 0});
    g.addComponent<engine::BoxCollider>(glm::vec3(10.0f, 0.1f, 10.0f)).setTrigger(trigger);
  }
  float visibleY() const { return visible->transform().position().y; }
  void frames(int n) {
    for (int i = 0; i < n; ++i) e.step(kFrame);
  }
};

TEST_F(WheelAlignmentTest, StandsOnTheGroundOneRadiusAboveTheHit) {
  build();
  ground(0.6f);
  frames(2);
  // The hit at 0.6 plus the radius 0.3 gives 0.9.
  EXPECT_NEAR(visibleY(), 0.9f, 1e-4f);
}

TEST_F(WheelAlignmentTest, HangsFullyExtendedInTheAirAndOverATrigger) {
  build();
  frames(2);
  // With nothing under the wheel the centre drops by the whole suspension distance: 1 - 0.2 = 0.8.
  EXPECT_NEAR(visibleY(), 0.8f, 1e-4f);
  ground(0.85f, true); // a checkpoint volume first, solid ground below it
  ground(0.6f);
  frames(2);
  // Both boxes lie within the ray's reach. Ignoring the trigger and using the ground would give
  // 0.6 + 0.3 = 0.9, so 0.8 shows that a trigger met first counts as no ground.
  EXPECT_NEAR(visibleY(), 0.8f, 1e-4f);
}

TEST_F(WheelAlignmentTest, ALargerVisibleWheelReachesFurther) {
  build(2.0f);
  ground(0.1f); // beyond 0.5 but within 1.0
  frames(2);
  // Scale 2 doubles the reach to 2 * (0.2 + 0.3) = 1.0, down to y = 0, and the radius offset to
  // 0.6.
  EXPECT_NEAR(visibleY(), 0.1f + 0.6f, 1e-4f);
}

TEST_F(WheelAlignmentTest, TurnsWithTheSteerAngleAndClearsThePhysicsWheelsRoll) {
  build();
  ground(0.6f);
  wheel->setSteerAngle(25.0f);
  wheel->transform().setLocalEulerAngles({0.0f, 0.0f, 10.0f});
  frames(1);
  // The 10 degree roll set on the physics wheel itself must be gone after one frame, so the
  // component writes to that wheel as well as to the visible one.
  EXPECT_NEAR(wheel->transform().localEulerAngles().z, 0.0f, 1e-3f);
  frames(1);
  const glm::vec3 axle = visible->transform().rotation() * glm::vec3(1, 0, 0);
  // A positive yaw turns +X towards -Z, giving an axle of (cos a, 0, -sin a). Negating z makes
  // atan2 return the steer angle with its own sign.
  EXPECT_NEAR(glm::degrees(std::atan2(-axle.z, axle.x)), 25.0f, 0.5f); // axle turned with the wheel
  // build() never assigns WheelTransform, so the component has to fill it with its own object's
  // transform.
  EXPECT_EQ(align->WheelTransform, &visible->transform());
}

} // namespace
