// Physics frame cost, one 1/60 s frame per iteration, a fixed number of frames
// per run, on the layout of PhysicsBenchLayout.h:
//   BM_WheelWorld         our world: rigid bodies, colliders and ray-cast wheels
//                         (wheels driven directly, as Bullet's vehicles are)
//   BM_BulletVehicleWorld plain Bullet with btRaycastVehicle cars, the yardstick
//   BM_CarsFrame          our cars with their controllers (gearbox, engine, skid marks)
//   BM_BoxesFrame         sliding boxes, no wheels
// The run ends with our world's cost as a share of plain Bullet's for each count.
//   bench_physics --benchmark_repetitions=3 --benchmark_enable_random_interleaving=true
#include "BulletVehicleWorld.h"
#include "PhysicsBenchLayout.h"

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WheelCollider.h"
#include "vehicle/CarBuilder.h"
#include "vehicle/VehicleController.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace physics_bench;

struct OurWorld {
  engine::Engine e;
  struct Car {
    vehicle::CarParts parts;
    glm::vec3 start{0.0f};
  };
  std::vector<Car> cars;
  vehicle::CarSettings settings;
  float motorTorque = 0.0f;

  OurWorld() {
    engine::PhysicsSystem::of(e);
    engine::GameObject& g = e.createObject("Ground");
    g.transform().setPosition({0, -0.5f, 0});
    g.addComponent<engine::BoxCollider>(glm::vec3(kGroundSize, 1, kGroundSize));
    for (int i = 0; i < kBarriers; ++i) {
      engine::GameObject& o = e.createObject("Barrier");
      o.setTag("Obstacle");
      o.transform().setPosition(barrierPosition(i));
      o.addComponent<engine::BoxCollider>(kBarrierSize);
    }
    // The same drive as the plain Bullet cars get.
    motorTorque = 0.5f * settings.maxEngineTorque * settings.gearRatios.front() * settings.finalDrive;
  }
  void addCars(int n, bool withController) {
    for (int i = 0; i < n; ++i) {
      engine::GameObject& o = e.createObject("Car");
      o.setTag("AICar");
      o.transform().setPosition(carStart(i, n));
      Car c{vehicle::buildCar(o, settings, withController), carStart(i, n)};
      if (c.parts.controller) c.parts.controller->startEngine();
      cars.push_back(c);
    }
  }
  void addBoxes(int n) {
    const int side = gridSide(n);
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
  void frame() {
    for (Car& c : cars) {
      const bool slow = glm::length(c.parts.body->velocity()) < kCruise;
      if (c.parts.controller) {
        c.parts.controller->setDriverInput({slow ? 0.5f : 0.0f, 0.0f, 0.5f, false});
        continue;
      }
      for (int w = 0; w < 2; ++w) {
        c.parts.wheels[static_cast<size_t>(w)]->setSteerAngle(kSteerDegrees);
        c.parts.wheels[static_cast<size_t>(w)]->setMotorTorque(slow ? motorTorque : 0.0f);
      }
    }
    e.step(kFrame);
  }
  bool carsInCells() const {
    return std::all_of(cars.begin(), cars.end(),
                       [](const Car& c) { return stillInCell(c.parts.body->transform().position(), c.start); });
  }
};

template <class World> void runFrames(benchmark::State& state, World& w) {
  for (int i = 0; i < 120; ++i) w.frame(); // settled and circling
  for (auto _ : state) w.frame();
  if (!w.carsInCells()) state.SkipWithError("a car left its cell: the bench no longer measures driving");
  state.counters["us_per_car"] = benchmark::Counter(
      static_cast<double>(state.range(0)), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_WheelWorld(benchmark::State& state) {
  OurWorld w;
  w.addCars(static_cast<int>(state.range(0)), false);
  runFrames(state, w);
}

void BM_BulletVehicleWorld(benchmark::State& state) {
  BulletVehicleWorld w(static_cast<int>(state.range(0)), vehicle::CarSettings{});
  runFrames(state, w);
}

void BM_CarsFrame(benchmark::State& state) {
  OurWorld w;
  w.addCars(static_cast<int>(state.range(0)), true);
  runFrames(state, w);
}

void BM_BoxesFrame(benchmark::State& state) {
  OurWorld w;
  w.addBoxes(static_cast<int>(state.range(0)));
  for (int i = 0; i < 10; ++i) w.frame();
  for (auto _ : state) w.frame();
}

/// Each car count runs its own fixed number of frames.
void registerCarBenches() {
  const std::pair<const char*, void (*)(benchmark::State&)> benches[] = {
      {"BM_WheelWorld", BM_WheelWorld},
      {"BM_BulletVehicleWorld", BM_BulletVehicleWorld},
      {"BM_CarsFrame", BM_CarsFrame}};
  for (const auto& [name, fn] : benches)
    for (int n : {1, 20, 100, 1000})
      benchmark::RegisterBenchmark(name, fn)->Arg(n)->Iterations(framesFor(n))->Unit(benchmark::kMicrosecond);
}

BENCHMARK(BM_BoxesFrame)->Arg(1)->Arg(20)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

/// The console report, then our world's cost over plain Bullet's (median CPU time of the repetitions).
class RatioReporter : public benchmark::ConsoleReporter {
public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs)
      if (r.run_type == Run::RT_Iteration && !r.error_occurred)
        m_times[r.run_name.function_name][std::stoi(r.run_name.args)].push_back(r.GetAdjustedCPUTime());
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    const auto& ours = m_times["BM_WheelWorld"];
    const auto& bullet = m_times["BM_BulletVehicleWorld"];
    if (ours.empty() || bullet.empty()) return;
    std::printf("\nwheel-and-world step over plain Bullet btRaycastVehicle world (median CPU time):\n");
    for (const auto& [args, times] : ours) {
      auto it = bullet.find(args);
      if (it == bullet.end()) continue;
      const double a = median(times), b = median(it->second);
      std::printf("  %5d cars: %9.1f us / %9.1f us = %.2fx\n", args, a, b, a / b);
    }
  }

private:
  static double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : 0.5 * (v[v.size() / 2 - 1] + v[v.size() / 2]);
  }
  std::map<std::string, std::map<int, std::vector<double>>> m_times;
};

} // namespace

int main(int argc, char** argv) {
  registerCarBenches();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
