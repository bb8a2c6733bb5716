// What the reversing camera costs a frame on course 1-4, the car in reverse in
// front of its bay: a whole course frame drawn on GL ES offscreen at the phone
// layout's 1032 x 600 with the game's 4x multisampling (llvmpipe here), with
// the camera switched off, its small picture and its enlarged one; the guide
// lines painted for a new steer angle (only when the wheel turns); and its
// frame step headless.
#include "app/GameSetup.h"
#include "bench/GlFrames.h"
#include "engine/core/Engine.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Window.h"
#include "engine/store/PreferenceStore.h"
#include "playarea/PlayArea.h"
#include "playarea/RearCamera.h"
#include "state/AidPrefs.h"
#include "vehicle/VehicleController.h"

#include <benchmark/benchmark.h>

#include <GLES3/gl3.h>

#include <cstdlib>
#include <string>

namespace {

constexpr double kFrame = 1.0 / 60.0;

// 1-4 with the car facing away from its bay 6 m out, in reverse, standing on the brake.
void reversingAtTheBay(engine::Engine& e, bool camera) {
  app::registerGame(e);
  e.prefs().setInt("Mode", 1);
  e.prefs().setInt("Level", 4);
  e.prefs().setInt("SubMode", 1);
  e.prefs().setInt("CourseCard", 0);
  e.prefs().setInt(state::kRearCamera, camera ? 1 : 0);
  e.loadSceneNow("ParkingCity");
  for (int i = 0; i < 30; ++i) e.step(kFrame);
  vehicle::VehicleController* car = PlayArea::instance ? PlayArea::instance->PlayerController : nullptr;
  if (!car) return;
  car->transform().setPosition({12.4f, -21.5f, 15.8f});
  car->transform().setEulerAngles({0.0f, 180.0f, 0.0f});
  car->shiftTo(-1);
  car->setInputOverride(vehicle::DriverInput{0.0f, 1.0f, 0.3f, false});
  for (int i = 0; i < 90; ++i) e.step(kFrame);
}

void BM_CourseFrameReversingGl(benchmark::State& state) {
  auto window = bench::offscreenWindow(state, 4);
  if (!window) return;
  {
    const int picture = static_cast<int>(state.range(0)); // 0 off, 1 small, 2 enlarged
    engine::Engine e;
    reversingAtTheBay(e, picture > 0);
    auto* rear = e.findObjectOfType<RearCamera>(true);
    if (picture == 2 && rear) rear->Enlarge();
    e.step(kFrame);
    if ((picture > 0) != (rear && rear->showing())) {
      state.SkipWithError("the rear camera is not as asked");
      return;
    }
    state.counters["pictures"] = bench::drawFrames(state, e, *window)->stats().pictures;
  }
}
BENCHMARK(BM_CourseFrameReversingGl)->ArgName("picture")->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The guide lines painted again, as when the wheel turns (each iteration a new angle).
void BM_GuideLinesPaint(benchmark::State& state) {
  engine::Engine e;
  reversingAtTheBay(e, true);
  auto* rear = e.findObjectOfType<RearCamera>(true);
  float steer = -36.0f;
  for (auto _ : state) {
    steer = steer > 36.0f ? -36.0f : steer + 1.0f;
    rear->paintLines(steer);
  }
}
BENCHMARK(BM_GuideLinesPaint)->Unit(benchmark::kMicrosecond);

// The camera's frame step with the wheel held still (nothing to repaint), headless.
void BM_RearCameraFrameStep(benchmark::State& state) {
  engine::Engine e;
  reversingAtTheBay(e, true);
  auto* rear = e.findObjectOfType<RearCamera>(true);
  for (auto _ : state) rear->update();
}
BENCHMARK(BM_RearCameraFrameStep)->Unit(benchmark::kMicrosecond);

} // namespace
