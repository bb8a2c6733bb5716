// The car drives like a small real car: holds on a ramp, tops out at a
// plausible speed, stops in a plausible distance, reverses slowly.
#include "CarFixture.h"

#include "engine/physics/ContactInfo.h"
#include "engine/physics/WheelCollider.h"
#include "vehicle/SkidMarks.h"

#include <cmath>
#include <cstdio>

namespace vehicle_test {
namespace {

using vehicle::HandlingPreset;

struct RampCase {
  const char* name;
  float pitch; // nose-up degrees
  float roll;  // side slope degrees
  HandlingPreset preset;
};

class BrakedOnRamp : public CarFixture, public ::testing::WithParamInterface<RampCase> {};

TEST_P(BrakedOnRamp, MovesLessThanOneCentimetreInTenSeconds) {
  const RampCase c = GetParam();
  vehicle::VehicleSettings::global().handling = c.preset;
  ground(c.pitch, c.roll);
  engine::GameObject& g = *e.find("Ground");
  // Stand the car on the slope, aligned with it.
  const glm::quat slope = g.transform().rotation();
  car();
  parts.body->transform().setRotation(slope);
  parts.body->transform().setPosition(slope * glm::vec3(0, 0.02f, 0));
  drive(0, 1);
  seconds(2); // settle on the springs
  const glm::vec3 before = position();
  seconds(10);
  const float moved = glm::length(position() - before);
  // Kept awake, the tyres alone must hold it (a sleeping body proves nothing).
  const glm::vec3 awakeFrom = position();
  for (int i = 0; i < 600; ++i) {
    parts.body->wakeUp();
    e.step(1.0 / 60.0);
  }
  const float awakeMoved = glm::length(position() - awakeFrom);
  std::printf("[ ramp %s ] moved %.4f mm in 10 s (%.4f mm kept awake)\n", c.name, moved * 1000.0f,
              awakeMoved * 1000.0f);
  EXPECT_LT(moved, 0.01f);
  EXPECT_LT(awakeMoved, 0.01f);
  for (auto* w : parts.wheels) EXPECT_TRUE(w->isGrounded());
}

INSTANTIATE_TEST_SUITE_P(Slopes, BrakedOnRamp,
                         ::testing::Values(RampCase{"NoseUpArcade", 5, 0, HandlingPreset::SemiArcade},
                                           RampCase{"NoseDownArcade", -5, 0, HandlingPreset::SemiArcade},
                                           RampCase{"SideArcade", 0, 5, HandlingPreset::SemiArcade},
                                           RampCase{"NoseUpSimulator", 5, 0, HandlingPreset::Simulator},
                                           RampCase{"SideSimulator", 0, 5, HandlingPreset::Simulator}),
                         [](const auto& info) { return std::string(info.param.name); });

class Driving : public CarFixture, public ::testing::WithParamInterface<HandlingPreset> {
protected:
  void SetUp() override {
    vehicle::VehicleSettings::global().handling = GetParam();
    ground();
    car();
    seconds(0.5f);
  }
  /// Full throttle until the car reaches kmh (or gives up after a minute); returns seconds taken.
  float accelerateTo(float kmh) {
    drive(1, 0);
    for (int i = 0; i < 3600; ++i) {
      if (parts.controller->forwardSpeedKmh() >= kmh) return static_cast<float>(i) / 60.0f;
      seconds(1.0f / 60.0f);
    }
    return 60.0f;
  }
};

TEST_P(Driving, FullThrottleTopsOutAtACarParksPace) {
  const float to20 = accelerateTo(20.0f);
  seconds(10);
  const float top = parts.controller->forwardSpeedKmh();
  std::printf("[ top speed ] 0-20 km/h %.2f s, top %.1f km/h\n", to20, top);
  EXPECT_GT(to20, 1.0f);
  EXPECT_LT(to20, 4.0f);
  EXPECT_GT(top, 37.0f);
  EXPECT_LT(top, 41.0f);
  EXPECT_NEAR(position().x, 0.0f, 0.05f); // straight on straight ground
}

TEST_P(Driving, StopsFromTwentyWithinAPlausibleDistance) {
  accelerateTo(20.0f);
  const glm::vec3 from = position();
  drive(0, 1);
  seconds(4);
  const float distance = glm::length(position() - from);
  std::printf("[ stop from 20 km/h ] %.2f m\n", distance);
  // Physics floor: 20 km/h at 1.25 g takes 1.26 m; a small car on dry asphalt needs about 2-3 m.
  EXPECT_GT(distance, 1.1f);
  EXPECT_LT(distance, 4.0f);
  EXPECT_LT(parts.controller->speedKmh(), 0.5f);
}

TEST_P(Driving, OffTheGasAtNineteenTheEngineBrakesTheCarToRestWithinAFewMetres) {
  accelerateTo(19.0f);
  const glm::vec3 from = position();
  drive(0, 0);
  float toCreep = 0.0f; // m rolled until a creeping pace
  float atRest = -1.0f; // s until it stands
  for (int i = 0; i < 360; ++i) {
    seconds(1.0f / 60.0f);
    if (toCreep == 0.0f && parts.controller->forwardSpeedKmh() < 3.0f) toCreep = glm::length(position() - from);
    if (atRest < 0.0f && parts.controller->forwardSpeedKmh() < 0.1f) atRest = static_cast<float>(i + 1) / 60.0f;
  }
  const float in6s = glm::length(position() - from);
  std::printf("[ coast from 19 km/h ] %.2f m to 3 km/h, %.2f m in all, at rest after %.2f s\n", toCreep, in6s, atRest);
  // It used to roll 15 m to a creeping pace and on past 6 s.
  EXPECT_GT(toCreep, 3.0f) << "an engine brakes, it does not stop the car dead";
  EXPECT_LT(toCreep, 9.0f);
  EXPECT_LT(in6s, 9.0f);
  EXPECT_GT(atRest, 0.0f) << "at rest within 6 s";
}

TEST_P(Driving, ReverseIsLimitedToAboutFifteenKmh) {
  parts.controller->shiftTo(-1);
  seconds(0.5f);
  drive(1, 0);
  seconds(10);
  const float v = parts.controller->forwardSpeedKmh();
  EXPECT_LT(v, -13.5f);
  EXPECT_GT(v, -15.5f);
}

TEST_P(Driving, ThePedalAsksForASpeedSoHalfOfItIsAJogAndAQuarterACreep) {
  const struct {
    float pedal;
    float atLeast, atMost; // km/h after 6 s
  } cases[] = {{0.1f, 0.0f, 0.5f}, {0.25f, 1.0f, 3.0f}, {0.5f, 8.0f, 10.5f}, {0.75f, 19.0f, 23.0f}};
  for (const auto& c : cases) {
    parts.body->transform().setPosition({0, 0.05f, 0});
    parts.body->setVelocity(glm::vec3(0.0f));
    drive(0, 1);
    seconds(1);
    drive(c.pedal, 0);
    seconds(6);
    const float v = parts.controller->forwardSpeedKmh();
    EXPECT_GE(v, c.atLeast) << c.pedal;
    EXPECT_LE(v, c.atMost) << c.pedal;
  }
}

INSTANTIATE_TEST_SUITE_P(Presets, Driving, ::testing::Values(HandlingPreset::SemiArcade, HandlingPreset::Simulator),
                         [](const auto& info) { return std::string(vehicle::handlingPresetName(info.param)); });

} // namespace
} // namespace vehicle_test

namespace vehicle_test {
namespace {

class Manoeuvre : public CarFixture, public ::testing::WithParamInterface<vehicle::HandlingPreset> {};

TEST_P(Manoeuvre, FullLockAtACrawlTurnsATightPredictableCircle) {
  vehicle::VehicleSettings::global().handling = GetParam();
  ground();
  car();
  seconds(0.5f);
  drive(0.2f, 0, 1);
  seconds(3);
  // Radius of the path from speed over turn rate, averaged over a second of steady turning.
  float sumRadius = 0.0f, maxKmh = 0.0f;
  for (int i = 0; i < 60; ++i) {
    seconds(1.0f / 60.0f);
    const float yawRate = std::abs(parts.body->angularVelocity().y);
    sumRadius += glm::length(parts.body->velocity()) / std::max(yawRate, 1e-3f);
    maxKmh = std::max(maxKmh, parts.controller->speedKmh());
  }
  const float radius = sumRadius / 60.0f;
  std::printf("[ full lock ] %s: radius %.2f m at up to %.1f km/h\n", vehicle::handlingPresetName(GetParam()), radius,
              maxKmh);
  // Wheelbase 2.46 m at 36 degrees: 3.6 m at the car's middle without tyre slip, a bit more with it.
  EXPECT_GT(radius, 3.4f);
  EXPECT_LT(radius, 5.5f);
  EXPECT_LT(maxKmh, 25.0f);
}

INSTANTIATE_TEST_SUITE_P(Presets, Manoeuvre, ::testing::Values(HandlingPreset::SemiArcade, HandlingPreset::Simulator),
                         [](const auto& info) { return std::string(vehicle::handlingPresetName(info.param)); });

} // namespace
} // namespace vehicle_test

namespace vehicle_test {
namespace {

// What a crash with a rewind does to the player car: the contact hook freezes
// it, the recorder puts it back on earlier poses with their velocity while it
// is frozen, and the resume hands it back moving under the player's control.
class FreezeOnHit : public engine::Behaviour {
public:
  int hits = 0;
  void onCollisionEnter(const engine::ContactInfo& other) override {
    if (other.tag != "Obstacle") return;
    ++hits;
    gameObject().getComponent<engine::RigidBody>()->setKinematic(true);
  }
};

TEST_F(CarFixture, ACrashFreezesTheCarAndARewindHandsItBackMoving) {
  ground();
  engine::GameObject& wall = e.createObject("Wall");
  wall.setTag("Obstacle");
  wall.transform().setPosition({0, 1, 12});
  wall.addComponent<engine::BoxCollider>(glm::vec3(6, 2, 0.5f));
  vehicle::VehicleController& c = car();
  auto& hook = parts.body->gameObject().addComponent<FreezeOnHit>();
  seconds(0.5f);
  drive(0.6f, 0);
  const glm::vec3 start = position();
  glm::vec3 recordedAt{0.0f}, recordedVelocity{0.0f};
  for (int i = 0; i < 600 && hook.hits == 0; ++i) {
    if (i == 60) {
      recordedAt = position();
      recordedVelocity = parts.body->velocity();
    }
    e.step(1.0 / 60.0);
  }
  ASSERT_EQ(hook.hits, 1);
  ASSERT_GT(recordedVelocity.z, 1.0f);
  c.setCanControl(false);
  const glm::vec3 frozenAt = position();
  seconds(1);
  EXPECT_LT(glm::length(position() - frozenAt), 1e-4f) << "frozen where it hit";
  EXPECT_EQ(parts.body->velocity(), glm::vec3(0.0f));

  // Rewind: a kinematic car follows the poses it is given.
  for (int i = 0; i < 10; ++i) {
    parts.body->transform().setPosition(glm::mix(frozenAt, recordedAt, (i + 1) / 10.0f));
    parts.body->transform().setEulerAngles({0, 0, 0});
    parts.body->setVelocity(recordedVelocity);
    e.step(1.0 / 60.0);
  }
  EXPECT_LT(glm::length(position() - recordedAt), 1e-3f);

  // Resume: dynamic again with the recorded velocity, the player drives on.
  c.setCanControl(true);
  parts.body->setKinematic(false);
  drive(0.6f, 0);
  e.step(1.0 / 60.0);
  EXPECT_NEAR(parts.body->velocity().z, recordedVelocity.z, 0.3f);
  seconds(0.5f);
  EXPECT_GT(position().z, recordedAt.z + 0.5f) << "moving on from the rewound spot";
  EXPECT_GT(parts.body->transform().up().y, 0.99f) << "upright";
  EXPECT_GT(position().z, start.z);
}

} // namespace
} // namespace vehicle_test

namespace vehicle_test {
namespace {

TEST_F(CarFixture, SlidingTyresMarkTheRoadUntilTheGlobalSwitchTurnsMarksOff) {
  ground();
  car();
  auto* marks = parts.body->gameObject().getComponent<vehicle::SkidMarks>();
  ASSERT_NE(marks, nullptr);
  seconds(0.5f);
  // A brisk start, then an ordinary turn at a car park's pace: the tyres grip.
  drive(1.0f, 0);
  seconds(3);
  EXPECT_EQ(marks->visibleCount(), 0) << "a full-pedal start leaves nothing";
  drive(0, 0.5f);
  seconds(3);
  drive(0.6f, 0, 0.5f);
  seconds(3);
  EXPECT_EQ(marks->visibleCount(), 0) << "an ordinary turn leaves nothing";
  drive(1.0f, 0);
  seconds(3);
  drive(0, 0, 0, true); // handbrake: the rear wheels lock and slide
  seconds(1);
  const int laid = marks->visibleCount();
  // One unbroken strip per sliding wheel, not a row of dashes.
  EXPECT_GE(laid, 2);
  EXPECT_LE(laid, 4);
  EXPECT_GT(marks->pointCount(), laid * 8);
  vehicle::VehicleSettings::global().skidMarks = false;
  seconds(0.1f);
  EXPECT_EQ(marks->visibleCount(), 0) << "the switch takes the marks away";
  drive(0.6f, 0);
  seconds(3);
  drive(0, 0, 0, true);
  seconds(1);
  EXPECT_EQ(marks->visibleCount(), 0) << "and no new ones appear";
}

} // namespace
} // namespace vehicle_test
