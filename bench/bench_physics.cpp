// Physics frame cost: cars (four ray-cast wheels and a controller each) and
// plain boxes on a flat ground, one 1/60 s frame per iteration.
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/RigidBody.h"
#include "vehicle/CarBuilder.h"
#include "vehicle/VehicleController.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

struct World {
  engine::Engine e;
  std::vector<vehicle::VehicleController*> cars;
  long long frame = 0;

  World() {
    engine::PhysicsSystem::of(e);
    engine::GameObject& g = e.createObject("Ground");
    g.transform().setPosition({0, -0.5f, 0});
    g.addComponent<engine::BoxCollider>(glm::vec3(4000, 1, 4000));
    // The test ground's furniture: 200 static barriers and cones around the lanes.
    for (int i = 0; i < 200; ++i) {
      engine::GameObject& o = e.createObject("Barrier");
      o.setTag("Obstacle");
      o.transform().setPosition(
          {static_cast<float>(i % 20) * 40.0f - 400.0f, 0.5f, static_cast<float>(i / 20) * 40.0f - 420.0f});
      o.addComponent<engine::BoxCollider>(glm::vec3(2.0f, 1.0f, 0.3f));
    }
  }
  /// Cars on a grid of lanes 8 m apart, far enough not to meet during the run.
  void addCars(int n) {
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(n))));
    for (int i = 0; i < n; ++i) {
      engine::GameObject& o = e.createObject("Car");
      o.setTag("AICar");
      o.transform().setPosition(
          {static_cast<float>(i % side) * 8.0f - 300.0f, 0.0f, static_cast<float>(i / side) * 12.0f - 300.0f});
      auto parts = vehicle::buildCar(o, vehicle::CarSettings{});
      parts.controller->startEngine();
      cars.push_back(parts.controller);
    }
  }
  void addBoxes(int n) {
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(n))));
    for (int i = 0; i < n; ++i) {
      engine::GameObject& o = e.createObject("Box");
      o.transform().setPosition(
          {static_cast<float>(i % side) * 3.0f + 100.0f, 0.5f, static_cast<float>(i / side) * 3.0f + 100.0f});
      auto& b = o.addComponent<engine::RigidBody>(20.0f);
      o.addComponent<engine::BoxCollider>(glm::vec3(1.0f));
      // Keep them sliding so none falls asleep: the cost of moving bodies.
      b.setVelocity({1.0f, 0.0f, 0.5f});
    }
  }
  void frameStep() {
    const float t = static_cast<float>(frame++) / 60.0f;
    for (size_t i = 0; i < cars.size(); ++i)
      cars[i]->setDriverInput({0.4f, 0.0f, 0.3f * std::sin(t + static_cast<float>(i)), false});
    e.step(1.0 / 60.0);
  }
};

void BM_CarsFrame(benchmark::State& state) {
  World w;
  w.addCars(static_cast<int>(state.range(0)));
  for (int i = 0; i < 60; ++i) w.frameStep(); // settled and rolling
  for (auto _ : state) w.frameStep();
  state.counters["us_per_car"] = benchmark::Counter(
      static_cast<double>(state.range(0)), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_CarsFrame)->Arg(1)->Arg(20)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_BoxesFrame(benchmark::State& state) {
  World w;
  w.addBoxes(static_cast<int>(state.range(0)));
  for (int i = 0; i < 10; ++i) w.frameStep();
  for (auto _ : state) w.frameStep();
}
BENCHMARK(BM_BoxesFrame)->Arg(1)->Arg(20)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The player car alone with the course furniture: the cost a frame pays for driving.
void BM_PlayerCarFrame(benchmark::State& state) {
  World w;
  w.addCars(1);
  for (int i = 0; i < 60; ++i) w.frameStep();
  for (auto _ : state) w.frameStep();
}
BENCHMARK(BM_PlayerCarFrame)->Unit(benchmark::kMicrosecond);

} // namespace
