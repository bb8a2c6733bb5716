#include "vehicle/controls/DriverInputMixer.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using namespace vehicle;

constexpr float kFrame = 1.0f / 60.0f;

/// Runs the mixer for `frames` frames; the gear follows every shift it asks for.
struct Drive {
  DriverInputMixer mixer;
  CarState car;
  // Outlives the frame that asked, whereas last.shiftTo is overwritten by the next update.
  std::optional<int> lastShift;
  int shifts = 0;
  MixResult last;

  MixResult run(const ControlRequests& r, int frames) {
    for (int i = 0; i < frames; ++i) {
      last = mixer.update(r, car, kFrame);
      if (last.shiftTo) {
        lastShift = last.shiftTo;
        // Fed back so the next update sees the new gear, which decides whether back brakes or
        // accelerates.
        car.gear = *last.shiftTo;
        ++shifts;
      }
    }
    return last;
  }
};

TEST(DriverInputMixer, BackAtAStandstillEngagesReverseThenDrivesBackwards) {
  Drive d;
  d.run({.directBack = 1}, 8); // 0.133 s: still only braking
  EXPECT_EQ(d.shifts, 0);
  EXPECT_EQ(d.last.input.throttle, 0.0f);
  EXPECT_GT(d.last.input.brake, 0.3f);
  d.run({.directBack = 1}, 1); // 0.15 s
  ASSERT_EQ(d.lastShift, -1);
  const MixResult r = d.run({.directBack = 1}, 30);
  EXPECT_EQ(d.shifts, 1);
  EXPECT_EQ(r.input.throttle, d.mixer.settings().creepPedal); // back is now the accelerator, creeping first
  EXPECT_EQ(r.input.brake, 0.0f);
  // Forward brakes while reversing and, held through the stop, holds the car there;
  // pressed afresh at the standstill it goes back into first gear.
  d.car.speedKmh = -6;
  EXPECT_EQ(d.run({.directForward = 1}, 60).input.brake, 1.0f);
  EXPECT_EQ(d.shifts, 1);
  d.car.speedKmh = 0;
  EXPECT_EQ(d.run({.directForward = 1}, 60).input.brake, 1.0f);
  EXPECT_EQ(d.shifts, 1);
  d.run({}, 1);
  d.run({.directForward = 1}, 9);
  EXPECT_EQ(d.lastShift, 0);
}

struct NoShiftCase {
  const char* what;
  ControlRequests requests;
  float speedKmh;
};

TEST(DriverInputMixer, NoGearChangeUnlessDirectBackIsHeldAloneAtAStandstill) {
  const NoShiftCase cases[] = {
      {"rolling forward: back only brakes", {.directBack = 1}, 8.0f},
      {"rolling backwards in drive: back only brakes", {.directBack = 1}, -3.0f},
      {"both directions held", {.directForward = 1, .directBack = 1}, 0.0f},
      {"light touch on a trigger", {.directBack = 0.4f}, 0.0f},
      {"on-screen brake pedal never shifts", {.pedalBrake = 1}, 0.0f},
  };
  for (const NoShiftCase& c : cases) {
    Drive d;
    d.car.speedKmh = c.speedKmh;
    // Two seconds, eight times the 0.25 s hold that engages reverse at a standstill.
    d.run(c.requests, 120);
    EXPECT_EQ(d.shifts, 0) << c.what;
  }
}

TEST(DriverInputMixer, LettingGoRestartsTheReverseDelay) {
  Drive d;
  d.run({.directBack = 1}, 8);
  d.run({}, 1);
  d.run({.directBack = 1}, 8);
  EXPECT_EQ(d.shifts, 0);
}

TEST(DriverInputMixer, OnScreenPedalsAreTheSamePedalsInEitherGear) {
  for (int gear : {0, -1}) {
    Drive d;
    d.car.gear = gear;
    EXPECT_EQ(d.run({.pedalGas = 1}, 60).input.throttle, 1.0f) << gear;
    EXPECT_EQ(d.last.input.brake, 0.0f) << gear;
    EXPECT_EQ(d.run({.pedalBrake = 1}, 60).input.brake, 1.0f) << gear;
    EXPECT_EQ(d.last.input.throttle, 0.0f) << gear;
  }
}

TEST(DriverInputMixer, AHeldKeyCreepsFirstThenBuildsUpToTheFullPedal) {
  // Creep pedal 0.35 for 0.8 s, then 0.8 of the pedal per second.
  const struct {
    int frames;
    float throttle;
  } cases[] = {{6, 0.25f}, {30, 0.35f}, {48, 0.35f}, {72, 0.67f}, {120, 1.0f}};
  // 72 frames are 1.2 s: 0.35 + 0.4 s x 0.8 = 0.67. After 2 s the sum would be 1.31, so it is
  // capped at 1.
  for (const auto& c : cases) {
    Drive d;
    EXPECT_NEAR(d.run({.directForward = 1}, c.frames).input.throttle, c.throttle, 0.011f) << c.frames;
  }
  // Letting go starts the creep stage again; the on-screen pedal is never held back.
  Drive d;
  d.run({.directForward = 1}, 120);
  d.run({}, 10);
  EXPECT_NEAR(d.run({.directForward = 1}, 30).input.throttle, 0.35f, 1e-4f);
  EXPECT_EQ(Drive{}.run({.pedalGas = 1}, 30).input.throttle, 1.0f);
}

TEST(DriverInputMixer, AKeyPressedWhileRollingDrivesAtOnceWithoutTheCreep) {
  // Rolling at 15 km/h forwards (or backwards in reverse), where 0.65 of the pedal holds the speed.
  for (int gear : {0, -1}) {
    Drive d;
    d.car.gear = gear;
    d.car.speedKmh = gear < 0 ? -15.0f : 15.0f;
    d.car.cruisePedal = 0.65f;
    const ControlRequests press = gear < 0 ? ControlRequests{.directBack = 1} : ControlRequests{.directForward = 1};
    EXPECT_GT(d.run(press, 2).input.throttle, 0.65f) << gear;
    // Rolling backwards in drive is no head start: the creep as from rest.
    Drive back;
    back.car.gear = gear;
    back.car.speedKmh = gear < 0 ? 5.0f : -5.0f;
    EXPECT_NEAR(back.run(press, 30).input.throttle, 0.35f, 1e-4f) << gear;
  }
}

TEST(DriverInputMixer, SteeringTurnsMoreSlowlyTheFasterTheCarGoes) {
  const struct {
    float kmh;
    float afterTenthSecond;
  } cases[] = {{0.0f, 0.22f}, {-20.0f, 0.159f}, {40.0f, 0.099f}, {90.0f, 0.099f}};
  // Only the size of the speed counts: -20 km/h lands about halfway between the values for 0 and
  // 40, and 90 is no slower than 40.
  for (const auto& c : cases) {
    Drive d;
    d.car.speedKmh = c.kmh;
    EXPECT_NEAR(d.run({.directSteer = 1}, 6).input.steer, c.afterTenthSecond, 0.002f) << c.kmh;
  }
}

TEST(DriverInputMixer, StrongerSteerWinsAndIsRateLimited) {
  Drive d;
  const MixResult r = d.run({.directSteer = -0.3f, .screenSteer = 0.8f}, 60);
  EXPECT_NEAR(r.input.steer, 0.8f, 1e-5f);
  // Back to the centre, so that six frames at 2.2 locks per second end at -0.22.
  d.mixer.reset();
  EXPECT_NEAR(d.run({.directSteer = -1.0f, .screenSteer = 0.5f}, 6).input.steer, -0.22f, 1e-4f);
  EXPECT_TRUE(d.run({.handbrake = true}, 1).input.handbrake);
}

} // namespace
