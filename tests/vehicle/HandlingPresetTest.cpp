// The two presets must feel different: steering speed, grip and assists.
#include "CarFixture.h"

#include "engine/physics/WheelCollider.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace vehicle_test {
namespace {

using vehicle::HandlingPreset;

struct Measured {
  float steerAfterTenthSecond; // degrees
  float lateralG;              // on a full-lock circle at speed
};

class Presets : public CarFixture {
protected:
  // The preset goes into the shared settings before car() builds the replacement, and one step
  // runs between destroying the old car and building the new one. Steering is sampled at rest,
  // then the wheel is centred for a second so the run-up starts straight.
  Measured measure(HandlingPreset preset) {
    vehicle::VehicleSettings::global().handling = preset;
    engine::GameObject* old = e.find("My_Car");
    if (old) e.destroy(*old);
    e.step(1.0 / 60.0);
    car();
    seconds(0.5f);
    Measured m{};
    drive(0, 0, 1);
    seconds(0.1f);
    m.steerAfterTenthSecond = parts.controller->steerAngle();
    drive(0, 0, 0);
    seconds(1);
    // Up to 35 km/h, near the top of a car park's pace, then hold it and steer hard for four seconds.
    drive(1, 0);
    // Gives up after 600 frames, ten seconds, so a car that cannot reach 35 km/h is still measured
    // instead of hanging the test.
    for (int i = 0; i < 600 && parts.controller->forwardSpeedKmh() < 35.0f; ++i) seconds(1.0f / 60.0f);
    drive(0.95f, 0, 1);
    seconds(4);
    const glm::vec3 v = parts.body->velocity();
    const float yawRate = glm::dot(parts.body->angularVelocity(), glm::vec3(0, 1, 0));
    // Speed times yaw rate is the centripetal acceleration of a steady circle: 8 m/s at 0.5 rad/s
    // gives 4 m/s², or about 0.41 g. The absolute value makes the turning direction irrelevant.
    m.lateralG = std::abs(glm::length(v) * yawRate) / 9.81f;
    return m;
  }
};

TEST_F(Presets, SemiArcadeSteersFasterAndGripsMoreThanSimulator) {
  ground();
  const Measured arcade = measure(HandlingPreset::SemiArcade);
  const Measured sim = measure(HandlingPreset::Simulator);
  std::printf(
      "[ presets ] steer after 0.1 s: arcade %.1f deg, simulator %.1f deg; lateral g: arcade %.2f, simulator %.2f\n",
      arcade.steerAfterTenthSecond, sim.steerAfterTenthSecond, arcade.lateralG, sim.lateralG);
  EXPECT_GT(arcade.steerAfterTenthSecond, sim.steerAfterTenthSecond * 1.5f);
  EXPECT_GT(arcade.lateralG, sim.lateralG * 1.1f);
  // A floor for the slower preset, because the ratio above would also pass if the simulator car
  // hardly turned.
  EXPECT_GT(sim.lateralG, 0.3f);
}

TEST_F(Presets, TractionControlKeepsALaunchOnAWetRoadFromSpinning) {
  ground();
  vehicle::CarSettings wet;
  wet.tyreGrip = 0.4f;
  float worstSlip[2] = {0.0f, 0.0f};
  float speed[2] = {0.0f, 0.0f};
  int k = 0;
  // The list order fixes the array slots: k is 0 for arcade and 1 for simulator, as the checks
  // below expect.
  for (HandlingPreset preset : {HandlingPreset::SemiArcade, HandlingPreset::Simulator}) {
    vehicle::VehicleSettings::global().handling = preset;
    if (engine::GameObject* old = e.find("My_Car")) e.destroy(*old);
    e.step(1.0 / 60.0);
    car(wet);
    seconds(0.5f);
    drive(1, 0);
    for (int i = 0; i < 120; ++i) {
      e.step(1.0 / 60.0);
      // Keeps the peak over all 120 frames, since a short burst of wheelspin could be over by the
      // last one. Slip may have either sign, hence the absolute value.
      worstSlip[k] = std::max(worstSlip[k], std::abs(parts.wheels[0]->lastHit().forwardSlip));
    }
    speed[k] = parts.controller->forwardSpeedKmh();
    ++k;
  }
  std::printf("[ wet launch ] forward slip: arcade %.2f, simulator %.2f; speed after 2 s: %.1f, %.1f km/h\n",
              worstSlip[0], worstSlip[1], speed[0], speed[1]);
  EXPECT_LT(worstSlip[0], worstSlip[1] * 0.5f);
  EXPECT_GT(speed[0], speed[1]) << "a tyre that grips gets the car going sooner";
}

} // namespace
} // namespace vehicle_test
