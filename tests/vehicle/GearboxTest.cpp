// Timed gear changes and the engine's on/off toggle.
#include "CarFixture.h"

namespace vehicle_test {
namespace {

// Lets a car settle on flat ground for half a second, then calls the controller directly and steps
// frames to watch gears, torque and speed. Driver input is set once and stays in force, so a test
// can change one condition, such as the engine or the gear, and see what the same pedal does. The
// last test builds its own car, from unusable settings.
class Gearbox : public CarFixture {
protected:
  void SetUp() override {
    ground();
    car();
    seconds(0.5f);
  }
};

TEST_F(Gearbox, ShiftToReverseTakesTheShiftTime) {
  vehicle::VehicleController& c = *parts.controller;
  // The shift time in whole frames, rounded to the nearest: 0.3 s would give 18. The loop below
  // stops one frame short, to catch a shift that ends early.
  const int steps = static_cast<int>(c.settings().shiftTime * 60.0f + 0.5f);
  c.shiftTo(-1);
  EXPECT_TRUE(c.isShifting());
  EXPECT_EQ(c.targetGear(), -1);
  for (int i = 0; i < steps - 1; ++i) e.step(1.0 / 60.0);
  EXPECT_EQ(c.currentGear(), 0) << "still in first one step before the shift time";
  EXPECT_TRUE(c.isShifting());
  e.step(1.0 / 60.0);
  EXPECT_EQ(c.currentGear(), -1);
  EXPECT_FALSE(c.isShifting());
}

TEST_F(Gearbox, NoDriveWhileShiftingOrInNeutral) {
  vehicle::VehicleController& c = *parts.controller;
  drive(1, 0);
  c.shiftTo(-1);
  e.step(1.0 / 60.0);
  EXPECT_EQ(c.driveTorque(), 0.0f);
  // Time enough for the shift to end, with the throttle still held from before.
  seconds(0.5f);
  EXPECT_LT(c.driveTorque(), 0.0f) << "reverse drives backwards";
  c.setNeutral(true);
  seconds(0.1f);
  EXPECT_EQ(c.driveTorque(), 0.0f);
}

TEST_F(Gearbox, OutOfRangeGearsAreClamped) {
  vehicle::VehicleController& c = *parts.controller;
  // No frame is stepped: the target is already clamped when the call returns, to the top gear or
  // to reverse.
  c.shiftTo(99);
  EXPECT_EQ(c.targetGear(), c.gearCount() - 1);
  c.shiftTo(-7);
  EXPECT_EQ(c.targetGear(), -1);
}

TEST_F(Gearbox, StartStopTogglesTheEngineAndAStoppedEngineDoesNotDrive) {
  vehicle::VehicleController& c = *parts.controller;
  ASSERT_TRUE(c.engineRunning());
  c.startStopEngine();
  EXPECT_FALSE(c.engineRunning());
  drive(1, 0);
  seconds(2);
  EXPECT_LT(c.speedKmh(), 0.5f);
  // The throttle was pressed while the engine was off and is not set again, so the restart alone
  // must get the car moving.
  c.startStopEngine();
  EXPECT_TRUE(c.engineRunning());
  seconds(2);
  EXPECT_GT(c.speedKmh(), 5.0f);
}

TEST_F(Gearbox, BadInputIsIgnoredAndControlOffHoldsTheCar) {
  vehicle::VehicleController& c = *parts.controller;
  drive(std::nanf(""), -3.0f, 40.0f);
  seconds(1);
  EXPECT_LT(c.speedKmh(), 0.5f);
  EXPECT_LE(std::abs(c.steerAngle()), c.settings().maxSteerAngle + 1e-3f);
  // The throttle is now valid and full, so only the lost control can explain a car that stays put.
  drive(1, 0);
  c.setCanControl(false);
  seconds(2);
  EXPECT_LT(c.speedKmh(), 0.5f);
}

TEST_F(Gearbox, OverrideWinsOverTheSchemeUntilCleared) {
  vehicle::VehicleController& c = *parts.controller;
  c.setInputOverride(vehicle::DriverInput{0.0f, 1.0f, 0.0f, false});
  // The scheme's input arrives after the override and is hidden by it, yet kept: once the override
  // is cleared, its throttle shows without being sent again.
  c.setDriverInput({1.0f, 0.0f, 0.0f, false});
  EXPECT_EQ(c.driverInput().brake, 1.0f);
  c.setInputOverride(std::nullopt);
  EXPECT_EQ(c.driverInput().throttle, 1.0f);
}

} // namespace
} // namespace vehicle_test

namespace vehicle_test {
namespace {

// Uses the base fixture because Gearbox would already have built a car with default settings.
TEST_F(CarFixture, UnusableSettingsFallBackToDefaultsAndTheCarStillDrives) {
  ground();
  vehicle::CarSettings bad;
  bad.mass = -5.0f;
  bad.wheelRadius = std::nanf("");
  bad.gearRatios.clear();
  bad.maxSteerAngle = 400.0f;
  vehicle::VehicleController& c = car(bad);
  EXPECT_EQ(c.settings().mass, vehicle::CarSettings{}.mass);
  EXPECT_EQ(c.settings().gearRatios.size(), vehicle::CarSettings{}.gearRatios.size());
  drive(1, 0, 1);
  seconds(3);
  EXPECT_GT(c.speedKmh(), 10.0f);
  // Full steering was asked for, so the 400 degree limit would show here if it had been accepted.
  EXPECT_LE(c.steerAngle(), vehicle::CarSettings{}.maxSteerAngle);
}

} // namespace
} // namespace vehicle_test
