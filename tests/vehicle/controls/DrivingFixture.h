#pragma once
// A small world for the controls: flat ground, one player car with its
// controls and the touch layout on a 1032 x 600 screen (one canvas unit per
// pixel), stepped at 60 frames a second with input injected as a device would.
#include "engine/core/Engine.h"
#include "engine/device/Screen.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "vehicle/CarBuilder.h"
#include "vehicle/VehicleController.h"
#include "vehicle/VehicleInput.h"
#include "vehicle/controls/ControlLayout.h"
#include "vehicle/controls/OnScreenControls.h"

#include <gtest/gtest.h>

namespace controls_test {

class DrivingFixture : public ::testing::Test {
protected:
  void SetUp() override {
    engine::Input::reset();
    engine::Screen::setSize(1032, 600);
    engine::Screen::setInsets(0, 0, 0, 0);
    e.addSystem(std::make_unique<engine::UiSystem>());
    engine::PhysicsSystem::of(e);

    engine::GameObject& ground = e.createObject("Ground");
    ground.transform().setPosition({0, -0.5f, 0});
    ground.addComponent<engine::BoxCollider>(glm::vec3(200, 1, 200));

    engine::GameObject& carObject = e.createObject("My_Car");
    carObject.setTag("Player");
    carObject.transform().setPosition({0, 0.05f, 0});
    car = vehicle::buildCar(carObject, vehicle::CarSettings{}).controller;
    input = &carObject.addComponent<vehicle::VehicleInput>();

    engine::GameObject& canvas = e.createObject("Canvas");
    canvas.addComponent<engine::Canvas>();
    controls = &vehicle::buildControlLayout(canvas, vehicle::ControlScheme::Buttons);
    frames(2);
    car->startEngine();
    car->setSemiAutomaticGear(true);
  }
  void TearDown() override { engine::Input::reset(); }

  void frames(int n) {
    for (int i = 0; i < n; ++i) {
      engine::Input::newFrame(); // what the window's input system does at the start of a frame
      e.step(1.0 / 60.0);
    }
  }
  /// Where a named widget's centre is on the screen, in pixels from the bottom-left.
  glm::vec2 centreOf(const char* name) {
    engine::GameObject* o = e.find(name);
    EXPECT_NE(o, nullptr) << name << " is not shown";
    return o ? o->getComponent<engine::RectTransform>()->screenRect().center() : glm::vec2(-1);
  }
  void useScheme(vehicle::ControlScheme s) {
    car->controlScheme = static_cast<int>(s);
    frames(1);
  }

  engine::Engine e;
  vehicle::VehicleController* car = nullptr;
  vehicle::VehicleInput* input = nullptr;
  vehicle::OnScreenControls* controls = nullptr;
};

} // namespace controls_test
