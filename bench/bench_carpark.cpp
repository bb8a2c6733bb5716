// The car park's cost: building it into a scene headless (its meshes, baked
// light, textures and colliders), loading the whole course scene on it, and a
// chase-view frame and a top-view frame (cut away over the car's floor) on
// each floor drawn on GL ES offscreen at the phone layout's 1032 x 600
// (llvmpipe here), with their draw calls and triangles.
#include "app/Console.h"
#include "app/GameSetup.h"
#include "bench/GlFrames.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Window.h"
#include "engine/store/PreferenceStore.h"
#include "world/CarCamera.h"
#include "world/CarPark.h"
#include "world/StartSpots.h"

#include <benchmark/benchmark.h>

#include <GLES3/gl3.h>

#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>

namespace {

void BM_BuildCarPark(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto e = std::make_unique<engine::Engine>();
    state.ResumeTiming();
    world::buildCarPark(*e);
    state.PauseTiming();
    e.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_BuildCarPark)->Unit(benchmark::kMillisecond);

// The whole course scene as the game loads it: car park, courses, cars, camera, controls, level logic.
void BM_LoadParkingCity(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto e = std::make_unique<engine::Engine>();
    app::registerGame(*e);
    state.ResumeTiming();
    e->loadSceneNow("ParkingCity");
    state.PauseTiming();
    e.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_LoadParkingCity)->Unit(benchmark::kMillisecond);

// What a pillar starting to fade (or stopping) costs the renderer: it leaves the static batches, which are
// merged again. Each iteration switches one pillar's renderer and builds the draw list once.
void BM_StaticBatchRebuild(benchmark::State& state) {
  engine::Engine e;
  app::registerGame(e);
  e.loadSceneNow("ParkingCity");
  e.step(1.0 / 60.0);
  engine::RenderSystem rs;
  const engine::Camera* camera = engine::Camera::active(e);
  engine::MeshRenderer* pillar = e.find("Pillar_P1_1_4")->getComponent<engine::MeshRenderer>();
  rs.buildDrawList(e, *camera, 1032.0f / 600.0f);
  bool on = true;
  for (auto _ : state) {
    on = !on;
    pillar->setEnabled(on);
    benchmark::DoNotOptimize(rs.buildDrawList(e, *camera, 1032.0f / 600.0f));
  }
}
BENCHMARK(BM_StaticBatchRebuild)->Unit(benchmark::kMillisecond);

// What drawing on demand adds to every frame that moves: the CPU side of a
// course frame (draw list, blob shadows and, on demand, the frame's
// fingerprint) on a backend that draws nothing, each frame drawn as while
// driving. The difference between the two is the fingerprint's cost.
struct DrawsNothing : engine::RenderBackend {
  bool drawing() const override { return true; }
};
void BM_CourseFrameCpu(benchmark::State& state) {
  engine::Engine e;
  app::registerGame(e);
  e.prefs().setInt("Mode", 1);
  e.prefs().setInt("SubMode", 1);
  e.prefs().setInt("Level", 1);
  e.loadSceneNow("ParkingCity");
  for (int i = 0; i < 60; ++i) e.step(1.0 / 60.0);
  engine::RenderSystem rs(std::make_unique<DrawsNothing>());
  rs.setDrawOnDemand(state.range(0) != 0);
  rs.render(e); // the static batches are merged on the first frame
  for (auto _ : state) {
    rs.requestRedraw(); // a frame that changed: drawn either way
    rs.render(e);
  }
  state.counters["drawCalls"] = rs.stats().opaqueItems + rs.stats().transparentItems;
}
BENCHMARK(BM_CourseFrameCpu)->ArgName("onDemand")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// One level's start spot on each floor, the car seen from the chase camera as the game sets it.
constexpr int kSpotOnFloor[4] = {0, 3, 10, 16};

// Draws the scene from its chase camera frame after frame, in the chase view or the top view; floor -1 is
// the test ground, for comparison.
void chaseFrames(benchmark::State& state, int floor, int msaa, bool top = false) {
  auto window = bench::offscreenWindow(state, msaa);
  if (!window) return;
  {
    engine::Engine e;
    app::registerGame(e);
    if (floor >= 0) {
      const int spot = kSpotOnFloor[floor];
      e.prefs().setInt("Mode", spot / 10 + 1);
      e.prefs().setInt("Level", spot % 10 + 1);
    }
    e.loadSceneNow(floor >= 0 ? "ParkingCity" : "TestGround");
    for (int i = 0; i < 60; ++i) e.step(1.0 / 60.0);
    if (top) {
      if (auto* views = e.findObjectOfType<CarCamera>()) views->ChangeCameraAngle(CarCamera::kTopView);
      for (int i = 0; i < 30; ++i) e.step(1.0 / 60.0);
    }
    const auto rs = bench::drawFrames(state, e, *window);
    state.counters["drawCalls"] = rs->stats().drawCalls;
    state.counters["triangles"] = static_cast<double>(rs->stats().triangles);
    state.counters["cutDraws"] = rs->stats().cutItems;
  }
}
// The game's window asks for 4x multisampling; without it, for comparison.
void BM_ChaseViewFrameGl(benchmark::State& state) {
  chaseFrames(state, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
}
BENCHMARK(BM_ChaseViewFrameGl)
    ->ArgNames({"floor", "msaa"})
    ->ArgsProduct({{0, 1, 2, 3}, {4, 0}})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

void BM_TestGroundChaseViewFrameGl(benchmark::State& state) { chaseFrames(state, -1, static_cast<int>(state.range(0))); }
BENCHMARK(BM_TestGroundChaseViewFrameGl)->ArgName("msaa")->Arg(4)->Arg(0)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The top view, as the game's window draws it (4x multisampling); floor -1 is the test ground.
void BM_TopViewFrameGl(benchmark::State& state) { chaseFrames(state, static_cast<int>(state.range(0)), 4, true); }
BENCHMARK(BM_TopViewFrameGl)->ArgName("floor")->DenseRange(-1, 3)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
