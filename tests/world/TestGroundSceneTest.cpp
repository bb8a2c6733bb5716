// What the course relies on in the test ground: the chosen car as "My_Car",
// the tags of players, traffic and obstacles, the camera and the start trigger.
#include "playarea/TestGroundScene.h"
#include "playarea/FixtureCourse.h"
#include "engine/core/Engine.h"
#include "engine/physics/RigidBody.h"
#include "engine/store/PreferenceStore.h"
#include "vehicle/ChaseCamera.h"
#include "vehicle/VehicleController.h"
#include "world/AICarDriving.h"
#include "world/AutoTransparent.h"
#include "world/ClearSight.h"
#include "world/StartCar.h"
#include "world/WheelAlignment.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

struct TestGroundSceneTest : ::testing::Test {
  engine::Engine e;
  void load(int car) {
    e.prefs().setInt("My_Car", car);
    e.registerScene("TestGround", play::buildTestGroundScene);
    e.loadSceneNow("TestGround");
    e.step(1.0 / 60.0);
  }
};

TEST_F(TestGroundSceneTest, TheStoredCarIsTheOnlyActivePlayerCar) {
  struct Case {
    int stored;
    int model; // which of the three is driven
  };
  const Case cases[] = {{0, 0}, {1, 1}, {2, 2}, {7, 0}, {-1, 0}};
  for (const auto& c : cases) {
    engine::Engine fresh;
    fresh.prefs().setInt("My_Car", c.stored);
    fresh.registerScene("TestGround", play::buildTestGroundScene);
    fresh.loadSceneNow("TestGround");
    fresh.step(1.0 / 60.0);
    const auto players = fresh.findAllWithTag("Player");
    ASSERT_EQ(players.size(), 1u) << c.stored;
    EXPECT_EQ(players[0]->name(), "My_Car");
    for (int i = 0; i < 3; ++i) {
      if (i != c.model) {
        EXPECT_NE(fresh.findIncludingInactive("Car_" + std::to_string(i)), nullptr) << c.stored;
      }
    }
    EXPECT_EQ(fresh.findIncludingInactive("Car_" + std::to_string(c.model)), nullptr) << c.stored;
    auto* controller = players[0]->getComponent<vehicle::VehicleController>();
    ASSERT_NE(controller, nullptr);
    // The car set-up starts the engine 0.2 s into the level.
    EXPECT_FALSE(controller->engineRunning());
    for (int i = 0; i < 12; ++i) fresh.step(1.0 / 60.0);
    EXPECT_TRUE(controller->engineRunning());
    // Four visible wheels, each following one of the car's physics wheels.
    const auto wheels = players[0]->getComponentsInChildren<WheelAlignment>();
    ASSERT_EQ(wheels.size(), 4u);
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(wheels[i]->PhysicsWheel, controller->wheels()[i]);
  }
}

TEST_F(TestGroundSceneTest, TrafficObstaclesCameraAndStartTriggerAreWired) {
  load(0);
  // The test ground's two cars, and those of the level's course groups.
  const auto traffic = e.findAllWithTag("AICar");
  ASSERT_NE(e.find("TrafficCar_Loop"), nullptr);
  ASSERT_NE(e.find("TrafficCar_Crossing"), nullptr);
  for (auto* t : traffic) {
    auto* d = t->getComponent<AICarDriving>();
    ASSERT_NE(d, nullptr);
    EXPECT_GE(d->Path.size(), 4u);
    for (auto* w : d->WC) EXPECT_NE(w, nullptr);
  }
  auto* start = e.find("StartCar")->getComponent<StartCar>();
  ASSERT_NE(start, nullptr);
  ASSERT_NE(start->AICar, nullptr);
  EXPECT_FALSE(start->AICar->IsRunnable); // waits for the player
  EXPECT_GE(e.findAllWithTag("Obstacle").size(), 8u);
  engine::GameObject* camera = e.findWithTag("MainCamera");
  ASSERT_NE(camera, nullptr);
  EXPECT_EQ(camera->name(), "Main Camera");
  EXPECT_NE(camera->getComponent<ClearSight>(), nullptr);
  auto* chase = camera->getComponent<vehicle::ChaseCamera>();
  ASSERT_NE(chase, nullptr);
  EXPECT_EQ(chase->target(), &e.find("My_Car")->transform());
}

TEST_F(TestGroundSceneTest, CarsSettleOnTheGroundAndStayUpright) {
  load(2);
  for (int i = 0; i < 120; ++i) e.step(1.0 / 60.0);
  // The player car stands on the floor under the level's start spot, the traffic on the ground.
  const std::pair<const char*, float> cars[] = {{"My_Car", play::fixture::kFloorY}, {"TrafficCar_Crossing", 0.0f}};
  for (const auto& [name, floor] : cars) {
    engine::GameObject* car = e.find(name);
    ASSERT_NE(car, nullptr);
    EXPECT_NEAR(car->transform().position().y, floor, 0.08f) << name;
    EXPECT_GT(car->transform().up().y, 0.99f) << name;
  }
}

TEST_F(TestGroundSceneTest, ATrafficCarBetweenTheCameraAndThePlayerFades) {
  load(0);
  for (int i = 0; i < 30; ++i) e.step(1.0 / 60.0);
  engine::GameObject* camera = e.findWithTag("MainCamera");
  engine::GameObject* traffic = e.find("TrafficCar_Crossing");
  const glm::vec3 inTheWay = camera->transform().position() + camera->transform().forward() * 3.0f;
  auto* body = traffic->getComponent<engine::RigidBody>();
  body->setKinematic(true);
  body->setPose(inTheWay - glm::vec3(0, 0.8f, 0), traffic->transform().rotation());
  e.step(1.0 / 60.0);
  e.step(1.0 / 60.0);
  EXPECT_NE(traffic->getComponent<AutoTransparent>(), nullptr);
  EXPECT_EQ(e.find("My_Car")->getComponent<AutoTransparent>(), nullptr);
}

} // namespace
