// Same scene, same inputs: the same bits, run after run.
#include "PhysicsFixture.h"

#include "vehicle/CarBuilder.h"
#include "vehicle/VehicleController.h"

#include <cstring>

namespace physics_test {
namespace {

struct Pose {
  glm::vec3 p;
  glm::quat q;
};

/// A car weaving through a pile of crates; returns every body's pose each second.
std::vector<Pose> run() {
  engine::Engine e;
  engine::PhysicsSystem::of(e);
  engine::GameObject& g = e.createObject("Floor");
  g.transform().setPosition({0, -0.5f, 0});
  g.addComponent<engine::BoxCollider>(glm::vec3(200, 1, 200));
  std::vector<engine::GameObject*> tracked;
  for (int i = 0; i < 12; ++i) {
    engine::GameObject& b = e.createObject("Crate");
    b.transform().setPosition({static_cast<float>(i % 3) - 1.0f, 0.5f + static_cast<float>(i / 3), 12.0f});
    b.addComponent<engine::RigidBody>(40.0f);
    b.addComponent<engine::BoxCollider>(glm::vec3(0.9f));
    tracked.push_back(&b);
  }
  engine::GameObject& carObject = e.createObject("My_Car");
  auto parts = vehicle::buildCar(carObject, vehicle::CarSettings{});
  parts.controller->startEngine();
  tracked.push_back(&carObject);
  std::vector<Pose> out;
  for (int frame = 0; frame < 600; ++frame) {
    const float t = static_cast<float>(frame) / 60.0f;
    parts.controller->setDriverInput({0.8f, 0.0f, std::sin(t * 1.3f), false});
    e.step(1.0 / 60.0);
    if (frame % 60 == 59)
      for (auto* o : tracked) out.push_back({o->transform().position(), o->transform().rotation()});
  }
  return out;
}

TEST(Determinism, TwoRunsGiveBitIdenticalPoses) {
  const std::vector<Pose> a = run();
  const std::vector<Pose> b = run();
  ASSERT_EQ(a.size(), b.size());
  EXPECT_EQ(std::memcmp(a.data(), b.data(), a.size() * sizeof(Pose)), 0);
  // The run is not trivially still: the car moved and hit the crates.
  EXPECT_GT(glm::length(a.back().p), 10.0f);
}

} // namespace
} // namespace physics_test
