// Frame cost of traffic: N traffic cars (meshes, physics body, four wheels,
// ahead trigger, driver and visible wheels that follow the physics wheels)
// driving their own small loops beside the test ground. The whole frame is
// timed: physics step, drivers, wheel alignment and the see-through ray.
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "world/AICarDriving.h"
#include "world/AITrigger.h"
#include "world/CarModels.h"
#include "world/ClearSight.h"
#include "world/TestGround.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr float kSpacing = 14.0f; // between the centres of two cars' loops (m)
constexpr float kLoop = 4.0f;     // half the side of one car's square loop (m)

void trafficScene(engine::Engine& e, long cars) {
  world::buildTestGround(e);
  const int perRow = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(cars))));
  const float extent = static_cast<float>(perRow) * kSpacing;
  // The traffic field lies south of the ground's outer wall.
  const glm::vec3 origin{-extent / 2, 0.0f, -40.0f - extent};
  auto& field = e.createObject("TrafficField");
  field.transform().setPosition(origin + glm::vec3(extent / 2, -0.5f, extent / 2));
  field.addComponent<engine::BoxCollider>(glm::vec3(extent + 20.0f, 1.0f, extent + 20.0f));

  for (long i = 0; i < cars; ++i) {
    const glm::vec3 c = origin + glm::vec3(kSpacing * static_cast<float>(i % perRow) + kSpacing / 2, 0.0f,
                                           kSpacing * static_cast<float>(i / perRow) + kSpacing / 2);
    auto& route = e.createObject("Route" + std::to_string(i));
    const glm::vec3 corners[4] = {{-kLoop, 0, kLoop}, {kLoop, 0, kLoop}, {kLoop, 0, -kLoop}, {-kLoop, 0, -kLoop}};
    for (const auto& k : corners) e.createObject("wp", &route.transform()).transform().setPosition(c + k);

    auto& car = e.createObject("Traffic" + std::to_string(i));
    car.setTag("AICar");
    car.transform().setPosition(c + glm::vec3(-kLoop, 0.05f, 0.0f));
    const auto model = world::buildTrafficCar(car, static_cast<int>(i % world::kTrafficColours));
    auto& ahead = e.createObject("AheadTrigger", &car.transform());
    ahead.transform().setLocalPosition({0.0f, 0.8f, 3.6f});
    ahead.addComponent<engine::BoxCollider>(glm::vec3(1.6f, 1.0f, 3.0f)).setTrigger(true);
    ahead.addComponent<AITrigger>();
    auto& d = car.addComponent<AICarDriving>();
    d.WC = model.parts.wheels;
    d.PathGroup = &route.transform();
    d.TopSpeed = 15.0f;
    d.TurnSpeed = 8.0f;
    d.distance = 2.5f;
    d.maxTorque = 260.0f;
    d.deaccelarationSpeed = 450.0f;
    d.maxSteer = 40.0f;
    d.CurrentLoop = Loop::Yes;
    d.IsRunnable = true;
  }
  auto& cam = e.createObject("Main Camera");
  cam.transform().setPosition({0.0f, 3.0f, -20.0f});
  cam.addComponent<ClearSight>();
}

void BM_TrafficFrame(benchmark::State& state) {
  engine::Engine e;
  const long n = state.range(0);
  e.registerScene("traffic", [n](engine::Engine& eng) { trafficScene(eng, n); });
  e.loadSceneNow("traffic");
  for (int i = 0; i < 120; ++i) e.step(kFrame); // settle on the springs and get going
  for (auto _ : state) e.step(kFrame);
  // Seconds per car and frame (printed with an SI prefix: 25u is 25 microseconds).
  state.counters["per_car"] = benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate |
                                                                             benchmark::Counter::kInvert);
  state.counters["bodies"] = static_cast<double>(engine::PhysicsSystem::of(e).bodyCount());
}
BENCHMARK(BM_TrafficFrame)->Arg(1)->Arg(20)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The drivers alone, without the physics step: what the traffic logic itself costs.
void BM_TrafficDriversOnly(benchmark::State& state) {
  engine::Engine e;
  const long n = state.range(0);
  e.registerScene("traffic", [n](engine::Engine& eng) { trafficScene(eng, n); });
  e.loadSceneNow("traffic");
  e.step(kFrame);
  std::vector<AICarDriving*> drivers;
  for (engine::GameObject* o : e.objects())
    if (auto* d = o->getComponent<AICarDriving>()) drivers.push_back(d);
  for (auto _ : state)
    for (AICarDriving* d : drivers) d->update();
  // Seconds per car and frame (printed with an SI prefix: 25u is 25 microseconds).
  state.counters["per_car"] = benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate |
                                                                             benchmark::Counter::kInvert);
}
BENCHMARK(BM_TrafficDriversOnly)->Arg(1)->Arg(20)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

} // namespace
