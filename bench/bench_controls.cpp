// Cost of the player's controls in one frame: reading the keys, the touch
// layout and mixing them into the car's input (VehicleInput), and the chase
// camera's follow step with its line-of-sight ray through a car park of N
// obstacles. Microseconds per frame.
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/ui/Canvas.h"
#include "vehicle/CarBuilder.h"
#include "vehicle/ChaseCamera.h"
#include "vehicle/VehicleController.h"
#include "vehicle/VehicleInput.h"
#include "vehicle/controls/ChaseRig.h"
#include "vehicle/controls/ControlLayout.h"
#include "vehicle/controls/DriverInputMixer.h"

#include <benchmark/benchmark.h>

namespace {

void BM_MixInput(benchmark::State& state) {
  vehicle::DriverInputMixer mixer;
  vehicle::ControlRequests r{.directForward = 1, .directSteer = 1, .screenSteer = 0.3f};
  float speed = 0.0f;
  for (auto _ : state) {
    auto out = mixer.update(r, {speed, 0}, 1.0f / 60.0f);
    benchmark::DoNotOptimize(out);
    speed += 0.01f;
  }
}
BENCHMARK(BM_MixInput);

/// A car on flat ground among `obstacles` boxes in rows behind it, the chase camera following.
struct Park {
  engine::Engine e;
  vehicle::ChaseCamera* chase = nullptr;
  vehicle::VehicleInput* input = nullptr;

  explicit Park(int obstacles) {
    engine::PhysicsSystem::of(e);
    auto& ground = e.createObject("Ground");
    ground.transform().setPosition({0, -0.5f, 0});
    ground.addComponent<engine::BoxCollider>(glm::vec3(400, 1, 400));
    for (int i = 0; i < obstacles; ++i) {
      auto& o = e.createObject("Cone");
      o.transform().setPosition(
          {static_cast<float>(i % 40) * 4.0f - 80.0f, 0.5f, -static_cast<float>(i / 40) * 4.0f - 3.0f});
      o.addComponent<engine::BoxCollider>(glm::vec3(0.5f, 1.0f, 0.5f));
    }
    auto& car = e.createObject("My_Car");
    input = &car.addComponent<vehicle::VehicleInput>();
    vehicle::buildCar(car, vehicle::CarSettings{});
    auto& canvas = e.createObject("Canvas");
    canvas.addComponent<engine::Canvas>();
    vehicle::buildControlLayout(canvas, vehicle::ControlScheme::Buttons);
    chase = &e.createObject("Main Camera").addComponent<vehicle::ChaseCamera>();
    chase->setTarget(&car.transform());
    e.step(1.0 / 60.0);
  }
};

void BM_VehicleInputFrame(benchmark::State& state) {
  Park park(0);
  engine::Input::injectKey(engine::Key::Up, true);
  engine::Input::newFrame();
  for (auto _ : state) park.input->update();
  engine::Input::reset();
}
BENCHMARK(BM_VehicleInputFrame)->Unit(benchmark::kMicrosecond);

// A whole frame of the little scene (one car's physics, its controls, the
// chase camera) with 0 or 2 thumbs on the touch controls: each finger is
// hit-tested through the interface once a frame.
void BM_ControlsSceneFrame(benchmark::State& state) {
  Park park(0);
  if (state.range(0) > 0) engine::Input::injectTouchDown(1, {900, 120});
  if (state.range(0) > 1) engine::Input::injectTouchDown(2, {100, 100});
  for (auto _ : state) {
    engine::Input::newFrame();
    park.e.step(1.0 / 60.0);
  }
  engine::Input::reset();
  state.counters["thumbs"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_ControlsSceneFrame)->Arg(0)->Arg(2)->Unit(benchmark::kMicrosecond);

void BM_ChaseCameraFrame(benchmark::State& state) {
  Park park(static_cast<int>(state.range(0)));
  for (auto _ : state) park.chase->lateUpdate();
  state.counters["obstacles"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_ChaseCameraFrame)->Arg(0)->Arg(200)->Arg(2000)->Unit(benchmark::kMicrosecond);

} // namespace
