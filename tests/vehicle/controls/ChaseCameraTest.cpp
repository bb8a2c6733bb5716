/*
 * Runs the chase camera in a stepped engine with real colliders and checks where its rig object
 * ends up. The fixture stands a car at the origin facing +z, so "behind" means negative z, and the
 * expected place comes from ChaseRig::idealPose with the camera's current view. Tests then put a
 * wall, traffic or a trigger behind the car, change the view, or destroy the car, and let frames
 * run before reading the position.
 */
#include "vehicle/ChaseCamera.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "vehicle/CarBuilder.h"
#include "vehicle/VehicleController.h"
#include "vehicle/controls/InCarCamera.h"

#include <gtest/gtest.h>

namespace {

using vehicle::ChaseCamera;

class ChaseCameraTest : public ::testing::Test {
protected:
  // The car's camera configuration is filled in before setTarget, and the first test reads 5 and
  // 1.5 back without running a frame in between. The collider reaches from the ground to 1.4 m and
  // 1.95 m to either end.
  void SetUp() override {
    engine::PhysicsSystem::of(e);
    carObject = &e.createObject("My_Car");
    carObject->transform().setPosition({0, 0, 0});
    carObject->addComponent<engine::BoxCollider>(glm::vec3(1.7f, 1.4f, 3.9f), glm::vec3(0, 0.7f, 0));
    auto& controller = carObject->addComponent<vehicle::VehicleController>();
    controller.cameraConfig = {.distance = 5.0f, .height = 1.5f};
    rigObject = &e.createObject("Main Camera");
    chase = &rigObject->addComponent<ChaseCamera>();
    chase->setTarget(&carObject->transform());
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) e.step(1.0 / 60.0);
  }
  glm::vec3 cameraPosition() const { return rigObject->transform().position(); }

  engine::Engine e;
  engine::GameObject* carObject = nullptr;
  engine::GameObject* rigObject = nullptr;
  ChaseCamera* chase = nullptr;
};

TEST_F(ChaseCameraTest, TakesTheCarsOwnDistanceAndHeightAndHasItsOwnCamera) {
  EXPECT_EQ(chase->distance(), 5.0f);
  EXPECT_EQ(chase->height(), 1.5f);
  ASSERT_NE(chase->camera(), nullptr);
  EXPECT_TRUE(chase->camera()->transform().isChildOf(rigObject->transform()));
  frames(5);
  // The arguments are the car's position and its heading in degrees, both zero here because the
  // car does not move.
  const glm::vec3 ideal = vehicle::ChaseRig::idealPose({0, 0, 0}, 0, chase->view()).position;
  EXPECT_LT(glm::length(cameraPosition() - ideal), 1e-3f);
  EXPECT_LT(cameraPosition().z, -4.0f) << "behind the car";
}

TEST_F(ChaseCameraTest, AWallBehindTheCarPullsTheCameraInFrontOfIt) {
  engine::GameObject& wall = e.createObject("Wall");
  wall.setTag("Obstacle");
  // The unobstructed camera stands beyond z = -4, so this wall cuts the line of sight between it
  // and the car.
  wall.transform().setPosition({0, 2, -3.0f});
  wall.addComponent<engine::BoxCollider>(glm::vec3(10, 4, 0.4f)); // its near face at z = -2.8
  frames(5);
  EXPECT_GT(cameraPosition().z, -2.8f) << "the camera stays on the car's side of the wall";
  EXPECT_LT(cameraPosition().z, -1.0f) << "but as far back as the wall allows";
  // Wall gone: the camera eases back out to its full distance.
  e.destroy(wall);
  frames(1);
  // One frame after the wall goes, the camera may be no further back than -3.2, well short of its
  // full distance. The 240 frames that follow give it four seconds to ease out.
  EXPECT_GT(cameraPosition().z, -3.2f) << "no jump";
  frames(240);
  const glm::vec3 ideal = vehicle::ChaseRig::idealPose({0, 0, 0}, 0, chase->view()).position;
  EXPECT_LT(glm::length(cameraPosition() - ideal), 0.02f);
}

TEST_F(ChaseCameraTest, PassingTrafficAndTriggersDoNotPullTheCameraIn) {
  engine::GameObject& traffic = e.createObject("TrafficCar");
  traffic.setTag("AICar");
  // The traffic box fills z from -3.85 to -2.15, about where the wall of the previous test stood,
  // so the only thing that can keep the camera out is what kind of object it is.
  traffic.transform().setPosition({0, 1, -3.0f});
  traffic.addComponent<engine::RigidBody>().setKinematic(true);
  traffic.addComponent<engine::BoxCollider>(glm::vec3(4, 2, 1.7f));
  engine::GameObject& marker = e.createObject("CheckPoint");
  marker.transform().setPosition({0, 2, -4.0f});
  // The trigger spans z from -4.25 to -3.75, also across the way to the camera, but it is not
  // solid and must not count as an obstacle.
  marker.addComponent<engine::BoxCollider>(glm::vec3(6, 4, 0.5f)).setTrigger(true);
  frames(5);
  const glm::vec3 ideal = vehicle::ChaseRig::idealPose({0, 0, 0}, 0, chase->view()).position;
  EXPECT_LT(glm::length(cameraPosition() - ideal), 1e-3f);
}

TEST_F(ChaseCameraTest, TopViewThenChaseViewRestoresTheCarsConfiguration) {
  chase->setView({.distance = 0, .height = 5, .yawAngle = 270, .pitchAngle = 90});
  frames(3);
  EXPECT_NEAR(cameraPosition().y, 5.0f, 1e-3f);
  // A pitch of 90 degrees points the camera straight down, and with distance 0 the height alone
  // puts it 5 m above the car.
  EXPECT_LT(glm::length(rigObject->transform().forward() - glm::vec3(0, -1, 0)), 1e-3f);
  chase->setYawAngle(0);
  chase->setPitchAngle(20);
  chase->setViewAngle(30);
  // Distance 0 and height 5 are still in force here, since the three setters above change angles
  // only. This call has to bring back the car's own 5 and 1.5.
  chase->useCarConfiguration();
  EXPECT_EQ(chase->distance(), 5.0f);
  EXPECT_EQ(chase->height(), 1.5f);
}

TEST_F(ChaseCameraTest, InCarCameraSitsInTheCarSwitchedOff) {
  engine::Camera& inCar = vehicle::addInCarCamera(*carObject);
  EXPECT_TRUE(inCar.transform().isChildOf(carObject->transform()));
  EXPECT_FALSE(inCar.enabled());
  // The search must find the in-car camera even though it is disabled, so that other code can
  // reach it to switch it on.
  EXPECT_EQ(carObject->getComponentInChildren<engine::Camera>(true), &inCar);
  EXPECT_NE(chase->camera(), &inCar);
}

TEST_F(ChaseCameraTest, ADestroyedTargetLeavesTheCameraStandingSafely) {
  frames(2);
  const glm::vec3 before = cameraPosition();
  e.destroy(*carObject);
  frames(3);
  // The target must read as null once the car is gone, not as a pointer to a destroyed transform.
  // The camera then keeps its last position exactly, which is why the next check uses equality and
  // no tolerance.
  EXPECT_EQ(chase->target(), nullptr);
  EXPECT_EQ(cameraPosition(), before);
}

} // namespace
