#pragma once
// A car on a test ground, stepped at 60 frames a second.
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/RigidBody.h"
#include "vehicle/CarBuilder.h"
#include "vehicle/VehicleController.h"
#include "vehicle/VehicleSettings.h"

#include <gtest/gtest.h>

namespace vehicle_test {

class CarFixture : public ::testing::Test {
protected:
  void TearDown() override { vehicle::VehicleSettings::global() = vehicle::VehicleSettings{}; }

  /// A flat floor, optionally tilted about x by degrees (nose-up for a car facing +z).
  void ground(float slopeDegrees = 0.0f, float slopeRollDegrees = 0.0f) {
    engine::GameObject& g = e.createObject("Ground");
    g.transform().setEulerAngles({-slopeDegrees, 0.0f, slopeRollDegrees});
    g.transform().setPosition(g.transform().rotation() * glm::vec3(0, -0.5f, 0));
    g.addComponent<engine::BoxCollider>(glm::vec3(8000, 1, 8000));
  }

  /// The player car, placed on the ground (slightly above, to settle).
  vehicle::VehicleController& car(const vehicle::CarSettings& s = {}, glm::vec3 at = {0, 0.05f, 0}, float yaw = 0.0f) {
    engine::GameObject& o = e.createObject("My_Car");
    o.setTag("Player");
    o.transform().setPosition(at);
    o.transform().setEulerAngles({0, yaw, 0});
    parts = vehicle::buildCar(o, s);
    parts.controller->startEngine();
    parts.controller->setSemiAutomaticGear(true);
    return *parts.controller;
  }

  void seconds(float s) {
    const int n = static_cast<int>(s * 60.0f + 0.5f);
    for (int i = 0; i < n; ++i) e.step(1.0 / 60.0);
  }
  void drive(float throttle, float brake, float steer = 0.0f, bool handbrake = false) {
    parts.controller->setDriverInput({throttle, brake, steer, handbrake});
  }
  glm::vec3 position() const { return parts.body->transform().position(); }

  engine::Engine e;
  vehicle::CarParts parts;
};

} // namespace vehicle_test
