// What the driving aids cost a frame: the parking sensors' measurement (eight
// ray casts into the whole car park with a course's cars) on course 1-4 with the
// car standing by its bay, and the sensors' whole frame step (measure, picture,
// text, beeps) beside it.
#include "engine/core/Engine.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/store/PreferenceStore.h"
#include "playarea/ParkingCityScene.h"
#include "playarea/ParkingSensorDisplay.h"
#include "playarea/ParkingSensors.h"

#include <benchmark/benchmark.h>

namespace {

constexpr double kFrame = 1.0 / 60.0;

struct Course14 {
  engine::Engine e;
  engine::GameObject* car = nullptr;
  Course14() {
    e.registerScene("ParkingCity", play::buildParkingCityScene);
    e.prefs().setInt("Mode", 1);
    e.prefs().setInt("Level", 4);
    e.prefs().setInt("SubMode", 1);
    e.prefs().setInt("ParkingSensors", 1);
    e.prefs().setFloat("TargetTime", 50.0f);
    e.loadSceneNow("ParkingCity");
    for (int i = 0; i < 30; ++i) e.step(kFrame);
    car = e.findWithTag("Player");
  }
};

void BM_SensorsMeasure(benchmark::State& state) {
  Course14 c;
  const auto& physics = engine::PhysicsSystem::of(c.e);
  const sensors::BodyBox body = sensors::bodyOf(*c.car);
  for (auto _ : state) benchmark::DoNotOptimize(sensors::measure(physics, *c.car, body));
}
BENCHMARK(BM_SensorsMeasure)->Unit(benchmark::kMicrosecond);

void BM_SensorsFrameStep(benchmark::State& state) {
  Course14 c;
  auto* display = c.e.findObjectOfType<ParkingSensorDisplay>();
  for (auto _ : state) display->update();
}
BENCHMARK(BM_SensorsFrameStep)->Unit(benchmark::kMicrosecond);

} // namespace
