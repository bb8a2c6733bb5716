// How the player cars drive at a car park's pace, as figures rather than
// timings: each benchmark drives one car model (argument 0..2) under one
// handling preset once per iteration and reports what it measured as
// counters (seconds, metres, km/h). The time column is only the cost of the
// simulation.
//   0-20 km/h        full pedal from a standstill
//   stop from 20     full brake at 20 km/h, metres to a standstill
//   turning circle   full lock at walking pace: diameter of the car's path (m)
//   keyboard creep   the Up key held for the accelerator's creep stage (km/h);
//                    and the mean speed with the key pulsed 0.5 s on, 0.3 s off
//   pedal creep      a thumb held at the foot of the on-screen gas pedal (km/h)
#include "engine/core/Engine.h"
#include "engine/device/Screen.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/RigidBody.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "vehicle/CarBuilder.h"
#include "vehicle/VehicleController.h"
#include "vehicle/VehicleInput.h"
#include "vehicle/VehicleSettings.h"
#include "vehicle/controls/ControlLayout.h"
#include "world/CarModels.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr double kFrame = 1.0 / 60.0;

/// One player car model on flat ground with its controls on a 1032 x 600 screen.
struct Lot {
  engine::Engine e;
  vehicle::VehicleController* car = nullptr;

  Lot(int model, vehicle::HandlingPreset preset) {
    vehicle::VehicleSettings::global().handling = preset;
    engine::Input::reset();
    engine::Screen::setSize(1032, 600);
    e.addSystem(std::make_unique<engine::UiSystem>());
    engine::PhysicsSystem::of(e);
    auto& ground = e.createObject("Ground");
    ground.transform().setPosition({0, -0.5f, 0});
    ground.addComponent<engine::BoxCollider>(glm::vec3(2000, 1, 2000));
    auto& o = e.createObject("My_Car");
    o.transform().setPosition({0, 0.05f, 0});
    car = vehicle::buildCar(o, world::playerCarSettings(model)).controller;
    o.addComponent<vehicle::VehicleInput>();
    auto& canvas = e.createObject("Canvas");
    canvas.addComponent<engine::Canvas>();
    vehicle::buildControlLayout(canvas, vehicle::ControlScheme::Buttons);
    car->startEngine();
    car->setSemiAutomaticGear(true);
    seconds(0.5);
  }
  ~Lot() {
    engine::Input::reset();
    vehicle::VehicleSettings::global() = vehicle::VehicleSettings{};
  }
  void seconds(double s) {
    for (int i = 0; i < static_cast<int>(s * 60.0 + 0.5); ++i) {
      engine::Input::newFrame();
      e.step(kFrame);
    }
  }
  void hold(vehicle::DriverInput in) { car->setInputOverride(in); }
  glm::vec3 at() const { return car->body()->transform().position(); }
  float kmh() const { return car->forwardSpeedKmh(); }
};

vehicle::HandlingPreset presetOf(const benchmark::State& state) {
  return state.range(1) == 0 ? vehicle::HandlingPreset::SemiArcade : vehicle::HandlingPreset::Simulator;
}

void BM_ZeroToTwentyAndStop(benchmark::State& state) {
  for (auto _ : state) {
    Lot lot(static_cast<int>(state.range(0)), presetOf(state));
    lot.hold({1, 0, 0, false});
    int frames = 0;
    while (lot.kmh() < 20.0f && frames < 1200) {
      lot.seconds(kFrame);
      ++frames;
    }
    const glm::vec3 from = lot.at();
    lot.hold({0, 1, 0, false});
    lot.seconds(4);
    state.counters["s_0_to_20"] = static_cast<double>(frames) * kFrame;
    state.counters["m_stop_from_20"] = glm::length(lot.at() - from);
  }
}

void BM_TurningCircleAtWalkingPace(benchmark::State& state) {
  for (auto _ : state) {
    Lot lot(static_cast<int>(state.range(0)), presetOf(state));
    // A third of the pedal asks for about 4.5 km/h, a brisk walk.
    lot.hold({0.33f, 0, 1, false});
    lot.seconds(4);
    // The path's extent across two full turns' worth of samples.
    glm::vec3 lo = lot.at(), hi = lot.at();
    float speed = 0.0f;
    for (int i = 0; i < 60 * 20; ++i) {
      lot.seconds(kFrame);
      lo = glm::min(lo, lot.at());
      hi = glm::max(hi, lot.at());
      speed = std::max(speed, lot.kmh());
    }
    state.counters["m_turning_circle"] = (hi.x - lo.x + hi.z - lo.z) / 2.0f;
    state.counters["kmh_while_turning"] = speed;
  }
}

void BM_SlowestHeldSpeed(benchmark::State& state) {
  for (auto _ : state) {
    Lot lot(static_cast<int>(state.range(0)), presetOf(state));
    // Keyboard: the creep stage of a held key.
    engine::Input::injectKey(engine::Key::Up, true);
    lot.seconds(0.8);
    const float keyCreep = lot.kmh();
    engine::Input::injectKey(engine::Key::Up, false);
    lot.seconds(3);
    // Keyboard: pulsed, the way a player nurses a car into a bay.
    float sum = 0.0f;
    int samples = 0;
    for (int pulse = 0; pulse < 20; ++pulse) {
      engine::Input::injectKey(engine::Key::Up, true);
      for (int i = 0; i < 30; ++i, ++samples) {
        lot.seconds(kFrame);
        if (pulse >= 5) sum += lot.kmh();
      }
      engine::Input::injectKey(engine::Key::Up, false);
      for (int i = 0; i < 18; ++i, ++samples) {
        lot.seconds(kFrame);
        if (pulse >= 5) sum += lot.kmh();
      }
    }
    const float pulsed = sum / static_cast<float>(15 * 48);
    lot.hold({0, 1, 0, false});
    lot.seconds(3);
    lot.car->setInputOverride(std::nullopt);
    // On-screen pedal: a thumb at its foot.
    const engine::Rect gas = lot.e.find(vehicle::layout::kGas)->getComponent<engine::RectTransform>()->screenRect();
    engine::Input::injectTouchDown(1, {gas.center().x, gas.yMin() + 2.0f});
    lot.seconds(8);
    const float pedal = lot.kmh();
    engine::Input::injectTouchUp(1, {gas.center().x, gas.yMin() + 2.0f});
    state.counters["kmh_key_creep"] = keyCreep;
    state.counters["kmh_key_pulsed"] = pulsed;
    state.counters["kmh_pedal_foot"] = pedal;
  }
}

void cars(benchmark::internal::Benchmark* b) {
  for (int preset = 0; preset < 2; ++preset)
    for (int model = 0; model < world::kPlayerCarModels; ++model) b->Args({model, preset});
  b->ArgNames({"car", "simulator"})->Iterations(1)->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_ZeroToTwentyAndStop)->Apply(cars);
BENCHMARK(BM_TurningCircleAtWalkingPace)->Apply(cars);
BENCHMARK(BM_SlowestHeldSpeed)->Apply(cars);

} // namespace
