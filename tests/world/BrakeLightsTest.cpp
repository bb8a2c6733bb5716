/*
 * Feeds brake torque straight into four wheel colliders and checks when the lamp material's
 * emission changes. The fixture builds a fresh car for each test, and its brake helper sets the
 * torque before each step. Together the tests pin a delay: 12 braked frames in a row light the
 * lamps, single ones between free frames don't.
 */
#include "world/BrakeLights.h"
#include "engine/core/Engine.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/Material.h"

#include <gtest/gtest.h>

namespace {

struct BrakeLightsTest : ::testing::Test {
  engine::Engine e;
  std::shared_ptr<engine::Material> lamps = engine::Material::create("Standard", glm::vec4(0.9f, 0.05f, 0.05f, 1.0f));
  BrakeLights* lights = nullptr;
  std::array<engine::WheelCollider*, 4> wheels{};

  void SetUp() override {
    auto& car = e.createObject("Car");
    // Kinematic, so neither gravity nor the brake torque moves the car.
    car.addComponent<engine::RigidBody>(900.0f).setKinematic(true);
    for (auto& w : wheels) w = &e.createObject("Wheel", &car.transform()).addComponent<engine::WheelCollider>();
    lights = &car.addComponent<BrakeLights>();
    lights->wheels = wheels;
    lights->lamps = lamps.get();
  }
  void brake(float torque, int frames) {
    for (int i = 0; i < frames; ++i) {
      for (auto* w : wheels) w->setBrakeTorque(torque);
      e.step(1.0 / 60.0);
    }
  }
};

TEST_F(BrakeLightsTest, LightWhileBrakingAndGoOutWhenReleased) {
  brake(0.0f, 10);
  EXPECT_FALSE(lights->lit());
  EXPECT_FLOAT_EQ(lamps->emission(), lights->idleEmission);
  brake(90000.0f, 12); // a fifth of a second
  EXPECT_TRUE(lights->lit());
  EXPECT_FLOAT_EQ(lamps->emission(), lights->brakingEmission);
  brake(0.0f, 12);
  EXPECT_FALSE(lights->lit());
}

TEST_F(BrakeLightsTest, HoldingASpeedLimitDoesNotFlicker) {
  // A traffic car at its limit brakes and drives in turns.
  for (int i = 0; i < 120; ++i) {
    // Even frames get 0 and odd ones 450, so two braked steps never come in a row.
    brake(i % 2 ? 450.0f : 0.0f, 1);
    ASSERT_FALSE(lights->lit()) << "frame " << i;
  }
}

} // namespace
