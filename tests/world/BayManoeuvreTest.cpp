// A phone player's reverse into a bay on the test ground, once with the
// on-screen steering wheel and once by tilting the phone, both with a thumb
// on the gas pedal and the drive/reverse switch in R. The player watches and
// reacts (full lock until the car is square to the bay, then straight back
// until the rear is near the bay's end); the test checks the car ends up
// parked square inside the bay's lines.
#include "playarea/TestGroundScene.h"

#include "engine/core/Engine.h"
#include "engine/device/Screen.h"
#include "engine/input/Input.h"
#include "engine/physics/RigidBody.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "vehicle/VehicleController.h"
#include "vehicle/controls/ControlLayout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

namespace {

using engine::Input;

// The bay between the south row's lines at x = -2 and x = 1, from its open end
// at z = -7 back to the line at z = -12.
constexpr float kBayX = -0.5f;
constexpr float kBayOpenZ = -7.0f;
constexpr float kBayEndZ = -12.0f;

enum class Scheme { Wheel = 2, Tilt = 1 };

struct BayManoeuvre : ::testing::TestWithParam<Scheme> {
  engine::Engine e;
  vehicle::VehicleController* car = nullptr;
  glm::vec2 wheelCentre{0.0f};
  float wheelRadius = 0.0f;
  float wheelAngle = 0.0f; // where the steering finger is, degrees clockwise from the top
  bool wheelHeld = false;

  void SetUp() override {
    Input::reset();
    engine::Screen::setSize(1032, 600);
    engine::Screen::setInsets(0, 0, 0, 0);
    e.addSystem(std::make_unique<engine::UiSystem>());
    e.prefs().setInt("Controller", static_cast<int>(GetParam()));
    e.registerScene("TestGround", play::buildTestGroundScene);
    e.loadSceneNow("TestGround");
    frames(2);
    car = e.find("My_Car")->getComponent<vehicle::VehicleController>();
    if (GetParam() == Scheme::Wheel) {
      const engine::Rect r = e.find(vehicle::layout::kWheel)->getComponent<engine::RectTransform>()->screenRect();
      wheelCentre = r.center();
      wheelRadius = r.width * 0.38f;
    }
  }
  void TearDown() override { Input::reset(); }

  void frames(int n) {
    for (int i = 0; i < n; ++i) {
      Input::newFrame();
      e.step(1.0 / 60.0);
    }
  }
  glm::vec2 onWheel(float degrees) const {
    const float a = glm::radians(90.0f - degrees);
    return wheelCentre + wheelRadius * glm::vec2(std::cos(a), std::sin(a));
  }
  /// Steering as this scheme's player gives it: -1 full left, 0 straight, 1 full right.
  void steer(int way) {
    if (GetParam() == Scheme::Tilt) {
      const float r = glm::radians(30.0f * static_cast<float>(way));
      Input::injectAcceleration({std::sin(r), -std::cos(r), 0.0f});
      return;
    }
    if (way == 0) {
      if (wheelHeld) Input::injectTouchUp(1, onWheel(wheelAngle));
      wheelHeld = false;
      return;
    }
    if (!wheelHeld) {
      wheelAngle = 0.0f;
      Input::injectTouchDown(1, onWheel(wheelAngle));
      frames(1);
      wheelHeld = true;
    }
    // Half a turn past the lock, in small moves, as a thumb sweeps the rim.
    const float target = 200.0f * static_cast<float>(way);
    while (std::abs(target - wheelAngle) > 1e-3f) {
      wheelAngle += std::clamp(target - wheelAngle, -25.0f, 25.0f);
      Input::injectTouchMove(1, onWheel(wheelAngle));
      frames(1);
    }
  }
  glm::vec3 at() const { return car->body()->transform().position(); }
  float yaw() const {
    const glm::vec3 f = car->body()->transform().forward();
    return glm::degrees(std::atan2(f.x, f.z));
  }
};

TEST_P(BayManoeuvre, ReversesSquareIntoTheBay) {
  // Stopped in the aisle heading west, a car's length and a bit short of the
  // bay (reversing, the car moves east as it swings round into it).
  car->body()->setPose({kBayX - 4.75f, 0.05f, -2.6f}, engine::Transform::quatFromEuler({0, 270, 0}));
  car->body()->setVelocity(glm::vec3(0.0f));
  steer(0);
  frames(60);
  car->shiftTo(-1); // the drive/reverse switch
  frames(30);
  const engine::Rect gas = e.find(vehicle::layout::kGas)->getComponent<engine::RectTransform>()->screenRect();
  const glm::vec2 thumb{gas.center().x, gas.yMin() + gas.height * 0.3f}; // low on the pedal: a slow reverse
  Input::injectTouchDown(2, thumb);

  // Left lock swings the rear south into the bay; square to it means heading north (yaw 0).
  steer(-1);
  int t = 0;
  for (; t < 60 * 30 && std::abs(yaw()) > 6.0f; ++t) frames(1);
  steer(0);
  for (; t < 60 * 40 && at().z - 0.5f * 3.7f > kBayEndZ + 0.8f; ++t) frames(1);
  Input::injectTouchUp(2, thumb);
  const engine::Rect brake = e.find(vehicle::layout::kBrake)->getComponent<engine::RectTransform>()->screenRect();
  Input::injectTouchDown(3, brake.center());
  frames(120);
  Input::injectTouchUp(3, brake.center());
  frames(10);

  const glm::vec3 p = at();
  std::printf("[ bay ] scheme %d: parked at x %.2f z %.2f yaw %.1f after %.1f s\n", static_cast<int>(GetParam()), p.x,
              p.z, yaw(), t / 60.0f);
  EXPECT_NEAR(p.x, kBayX, 0.6f) << "between the lines";
  EXPECT_LT(p.z + 1.85f, kBayOpenZ + 0.3f) << "the nose inside the bay";
  EXPECT_GT(p.z - 1.85f, kBayEndZ - 0.3f) << "the tail short of the end line";
  EXPECT_LT(std::abs(yaw()), 8.0f) << "square to the bay";
  EXPECT_LT(car->speedKmh(), 0.3f);
}

INSTANTIATE_TEST_SUITE_P(Schemes, BayManoeuvre, ::testing::Values(Scheme::Wheel, Scheme::Tilt),
                         [](const auto& info) { return info.param == Scheme::Wheel ? "Wheel" : "Tilt"; });

} // namespace
