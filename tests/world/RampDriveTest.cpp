// The player car driven from the console over the test ground's ramp: what
// the drive stands for, stated as properties rather than poses to the
// centimetre, so tuning the car moves no figure here.
#include "app/Console.h"
#include "app/GameSetup.h"
#include "engine/core/Engine.h"
#include "vehicle/VehicleController.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// The test ground's ramp climbs 2 m southward (-z) from z = 0 to the deck's edge at z = -12, at x = 10..16.
constexpr float kDeckHeight = 2.0f;
constexpr float kRampFoot = 0.0f;
constexpr float kRampTop = -12.0f;

struct RampDrive : ::testing::Test {
  engine::Engine e;
  app::Console console{e, [this] { e.step(app::Console::kFrame); }};
  engine::GameObject* car = nullptr;
  vehicle::VehicleController* controller = nullptr;

  void SetUp() override {
    app::registerGame(e);
    e.loadSceneNow("TestGround");
    app::addGameCommands(console);
    run("frames 30");
    car = e.find("My_Car");
    ASSERT_NE(car, nullptr);
    controller = car->getComponent<vehicle::VehicleController>();
    ASSERT_NE(controller, nullptr);
  }
  void run(const std::string& line) {
    std::ostringstream out;
    EXPECT_TRUE(console.execute(line, out)) << line << ": " << out.str();
  }
  glm::vec3 at() const { return car->transform().position(); }
};

TEST_F(RampDrive, UpTheRampHeldStillOnItOnToTheDeckAndBackDownInReverse) {
  EXPECT_TRUE(controller->engineRunning());
  run("teleport 13 0.05 6 180"); // facing the ramp, 6 m before its foot
  run("frames 30");
  EXPECT_NEAR(at().y, 0.0f, 0.05f);

  // Up part of the ramp, then braked on it.
  run("drive 0.75 0 0");
  run("seconds 2.6");
  run("drive 0 1 0");
  run("seconds 2");
  const glm::vec3 braked = at();
  EXPECT_LT(braked.z, kRampFoot);
  EXPECT_GT(braked.z, kRampTop);
  EXPECT_GT(braked.y, 0.2f);
  EXPECT_LT(braked.y, kDeckHeight - 0.2f);
  // Held on the slope by the brake for ten seconds: no creep worth a centimetre.
  run("seconds 10");
  EXPECT_LT(glm::length(at() - braked), 0.01f) << "crept from " << braked.z << " to " << at().z;

  // On up to the deck.
  run("drive 0.9 0 0");
  run("seconds 4");
  EXPECT_LT(at().z, kRampTop);
  EXPECT_NEAR(at().y, kDeckHeight, 0.05f);
  EXPECT_EQ(controller->currentGear(), 0);

  // Stopped, reverse chosen through the gearbox, then forward again by the throttle.
  run("drive 0 1 0");
  run("seconds 2");
  run("gear -1");
  run("seconds 0.5");
  EXPECT_EQ(controller->currentGear(), -1);
  run("drive 0.4 0 0");
  run("seconds 1");
  EXPECT_EQ(controller->currentGear(), 0);

  // Backwards down the ramp and off its foot, straight, then parked.
  run("drive -0.9 0 0");
  run("seconds 8");
  run("drive 0 1 0");
  run("seconds 3");
  run("drive off");
  EXPECT_GT(at().z, kRampFoot + 1.0f);
  EXPECT_NEAR(at().y, 0.0f, 0.05f);
  EXPECT_NEAR(at().x, 13.0f, 0.5f);
  EXPECT_LT(std::abs(controller->speedKmh()), 0.05f);
}

} // namespace
