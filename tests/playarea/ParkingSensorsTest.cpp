// The parking sensors against placed obstacles, and when they beep.
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "playarea/ParkingSensors.h"
#include "playarea/SensorBeeper.h"

#include <gtest/gtest.h>

#include <cmath>

#include <optional>
#include <string>
#include <vector>

namespace {

struct Block {
  glm::vec3 at;
  glm::vec3 size;
  const char* tag = "Untagged";
  bool trigger = false;
};

struct Case {
  const char* name;
  std::vector<Block> blocks;
  float yaw; // the car's heading (degrees)
  std::optional<float> front; // expected metres, or nothing in range
  std::optional<float> rear;
};

// The car: the default body (1.7 x 1.1 x 3.9 m), bumpers at z = +-1.95 when it faces +z.
constexpr glm::vec3 kPillar{0.6f, 3.0f, 0.6f};

std::vector<Case> cases() {
  return {
      {"a pillar a metre ahead", {{{0.3f, 1.5f, 1.95f + 1.0f + 0.3f}, kPillar}}, 0.0f, 1.0f, std::nullopt},
      {"a wall half a metre behind", {{{0, 1.5f, -1.95f - 0.5f - 0.1f}, {8, 3, 0.2f}}}, 0.0f, std::nullopt, 0.5f},
      {"the car turned round: the same wall is ahead", {{{0, 1.5f, -1.95f - 0.5f - 0.1f}, {8, 3, 0.2f}}}, 180.0f,
       0.5f, std::nullopt},
      // Off the front-left corner, beside the line of the straight sensors.
      {"a pillar off the corner", {{{-1.25f, 1.5f, 2.55f}, {0.3f, 3.0f, 0.3f}}}, 0.0f, 0.58f, std::nullopt},
      {"a parked car touching the rear", {{{0, 0.75f, -1.95f - 2.1f}, {1.8f, 1.5f, 4.2f}, "Obstacle"}}, 0.0f,
       std::nullopt, 0.0f},
      {"too far to count", {{{0, 1.5f, 1.95f + 2.4f}, {8, 3, 0.2f}}, {{0, 1.5f, -1.95f - 2.4f}, {8, 3, 0.2f}}}, 0.0f,
       std::nullopt, std::nullopt},
      {"a marker's trigger and the bay never count",
       {{{0, 1.0f, 1.95f + 1.5f}, {3, 2, 3}, "CheckPoint", true}, {{0, 0.3f, -1.95f - 1.0f}, {2.45f, 0.6f, 1.0f}, "ParkingPlace"}},
       0.0f, std::nullopt, std::nullopt},
      // A steep ramp whose foot is 0.25 m ahead: the sensors' rays meet its surface about 1.4 m out.
      {"a ramp's slope is ground, not an obstacle", {{{0, 0, 0}, {4, 0.1f, 6}}}, 0.0f, std::nullopt, std::nullopt},
  };
}

// Tilts a 6 m plate so that it rises away from the car from a foot 0.25 m ahead of the front bumper.
void riseAway(engine::Transform& t, float degrees) {
  const float a = glm::radians(degrees);
  t.setPosition({0.0f, 3.0f * std::sin(a), 1.95f + 0.25f + 3.0f * std::cos(a)});
  for (float sign : {1.0f, -1.0f}) {
    t.setEulerAngles({sign * degrees, 0.0f, 0.0f});
    if (t.transformPoint({0, 0, 3}).y > t.position().y) return;
  }
}

TEST(ParkingSensors, MeasureTheNearestObstacleAtEachBumper) {
  for (const Case& c : cases()) {
    SCOPED_TRACE(c.name);
    engine::Engine e;
    auto& physics = engine::PhysicsSystem::of(e);
    auto& floor = e.createObject("Floor");
    floor.transform().setPosition({0, -0.5f, 0});
    floor.addComponent<engine::BoxCollider>(glm::vec3(60, 1, 60));
    auto& car = e.createObject("Car");
    car.transform().setEulerAngles({0, c.yaw, 0});
    const sensors::BodyBox body;
    car.addComponent<engine::BoxCollider>(body.size, body.center);
    for (const Block& b : c.blocks) {
      auto& o = e.createObject("Block");
      o.setTag(b.tag);
      o.transform().setPosition(b.at);
      auto& box = o.addComponent<engine::BoxCollider>(b.size);
      if (b.trigger) box.setTrigger(true);
    }
    if (std::string(c.name).find("ramp") != std::string::npos) riseAway(e.objects().back()->transform(), 25.0f);
    physics.syncTransforms();
    const sensors::Reading r = sensors::measure(physics, car, sensors::bodyOf(car));
    for (auto [got, want] : {std::pair{r.front, c.front}, std::pair{r.rear, c.rear}}) {
      if (want) EXPECT_NEAR(got, *want, 0.06f);
      else EXPECT_LT(got, 0.0f);
    }
  }
}

TEST(ParkingSensors, BandsStepAtTwoOneHalfAndAThirdOfAMetre) {
  const std::vector<std::pair<float, int>> table{{-1.0f, 0}, {2.3f, 0}, {1.9f, 1}, {0.9f, 2}, {0.45f, 3}, {0.2f, 4}};
  for (auto [d, band] : table) EXPECT_EQ(sensors::band(d), band) << d;
}

// Seconds between beep starts over `seconds` at a fixed distance.
std::vector<float> gaps(float distance, float seconds, bool standing = false) {
  sensors::SensorBeeper beeper;
  std::vector<float> starts;
  const float dt = 1.0f / 60.0f;
  for (int i = 0; i < static_cast<int>(seconds / dt); ++i)
    if (beeper.step(dt, distance, sensors::Side::Rear, standing).beep) starts.push_back(static_cast<float>(i) * dt);
  std::vector<float> out;
  for (size_t i = 1; i < starts.size(); ++i) out.push_back(starts[i] - starts[i - 1]);
  return out;
}

TEST(SensorBeeper, BeepsQuickenNearerThenJoinIntoATone) {
  const std::vector<float> far = gaps(1.8f, 4.0f), near = gaps(0.6f, 4.0f);
  ASSERT_GE(far.size(), 3u);
  ASSERT_GE(near.size(), 3u);
  EXPECT_GT(far[1], 2.5f * near[1]);
  sensors::SensorBeeper beeper;
  const auto out = beeper.step(1.0f / 60.0f, 0.2f, sensors::Side::Front, false);
  EXPECT_TRUE(out.tone);
  EXPECT_FALSE(out.beep);
}

TEST(SensorBeeper, QuietOnceTheCarHasStoodAMomentAndWithNothingInRange) {
  sensors::SensorBeeper beeper;
  bool late = false;
  for (int i = 0; i < 180; ++i) {
    const auto out = beeper.step(1.0f / 60.0f, 0.2f, sensors::Side::Rear, true);
    if (i > 90) late = late || out.tone || out.beep;
  }
  EXPECT_FALSE(late);
  EXPECT_TRUE(gaps(2.5f, 3.0f).empty());
}

} // namespace
