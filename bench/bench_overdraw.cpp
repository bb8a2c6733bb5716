// How many fragments the GPU shades per screen pixel (1.0 is the least a
// frame can do): the renderer's counting mode, 1032 x 600 offscreen on GL ES,
// no multisampling. Each floor's chase view and top view from a level's
// start spot, the test ground beside them, and every course along its
// autopilot drive (a counted frame every half second; mean and worst).
// Phones' GPUs, like llvmpipe, pay for every one of those fragments.
#include "app/GameSetup.h"
#include "autopilot/Autopilot.h"
#include "engine/core/Engine.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Window.h"
#include "engine/store/PreferenceStore.h"
#include "playarea/CourseAutopilot.h"
#include "playarea/CourseInterface.h"
#include "world/CarCamera.h"

#include <benchmark/benchmark.h>

#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

constexpr double kFrame = 1.0 / 60.0;

std::unique_ptr<engine::Window> openWindow(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  engine::WindowSettings ws;
  ws.offscreen = true;
  ws.msaaSamples = 0;
  std::string error;
  auto window = engine::Window::open(ws, error);
  if (!window) state.SkipWithError(("no GL context: " + error).c_str());
  return window;
}

// Course index (mode - 1) * 10 + level - 1 started as the level list starts it; -1 is the test ground.
void loadCourse(engine::Engine& e, int course) {
  app::registerGame(e);
  if (course >= 0) {
    e.prefs().setInt("Mode", course / 10 + 1);
    e.prefs().setInt("Level", course % 10 + 1);
    e.prefs().setInt("SubMode", 1);
  }
  e.prefs().setInt("My_Car", 1);
  e.loadSceneNow(course >= 0 ? "ParkingCity" : "TestGround");
  for (int i = 0; i < 60; ++i) e.step(kFrame);
}

double countedFrame(engine::RenderSystem& rs, engine::Engine& e, engine::Window& window) {
  rs.render(e);
  window.swap();
  return rs.stats().shadesPerPixel;
}

// One level's start spot on each floor (as bench_carpark's chase views).
constexpr int kSpotOnFloor[4] = {0, 3, 10, 16};

void views(benchmark::State& state, bool top) {
  const int floor = static_cast<int>(state.range(0));
  auto window = openWindow(state);
  if (!window) return;
  engine::Engine e;
  loadCourse(e, floor >= 0 ? kSpotOnFloor[floor] : -1);
  if (top) {
    if (auto* views = e.findObjectOfType<CarCamera>()) views->ChangeCameraAngle(CarCamera::kTopView);
    for (int i = 0; i < 30; ++i) e.step(kFrame);
  }
  engine::RenderSystem rs(engine::RenderSystem::makeGlBackend());
  rs.setCountingShades(true);
  double shades = 0.0;
  for (auto _ : state) shades = countedFrame(rs, e, *window);
  state.counters["shadesPerPixel"] = shades;
  state.counters["drawCalls"] = rs.stats().drawCalls;
}

void BM_ChaseView(benchmark::State& state) { views(state, false); }
BENCHMARK(BM_ChaseView)->ArgName("floor")->DenseRange(-1, 3)->Iterations(3)->Unit(benchmark::kMillisecond);
void BM_TopView(benchmark::State& state) { views(state, true); }
BENCHMARK(BM_TopView)->ArgName("floor")->DenseRange(-1, 3)->Iterations(3)->Unit(benchmark::kMillisecond);

// Every view button of every course from its start spot: draw calls (and
// fragments per pixel) of each view, named by its angle; "most" is the worst.
void BM_CourseViews(benchmark::State& state) {
  const int course = static_cast<int>(state.range(0));
  auto window = openWindow(state);
  if (!window) return;
  engine::Engine e;
  loadCourse(e, course);
  engine::RenderSystem rs(engine::RenderSystem::makeGlBackend());
  rs.setCountingShades(true);
  auto* camera = e.findObjectOfType<CarCamera>();
  int most = 0;
  std::string perView;
  for (auto _ : state) {
    most = 0;
    perView.clear();
    for (const int angle : course::kCameraAngles) {
      if (camera) camera->ChangeCameraAngle(angle);
      for (int i = 0; i < 30; ++i) e.step(kFrame);
      const double shades = countedFrame(rs, e, *window);
      const int draws = rs.stats().drawCalls;
      most = std::max(most, draws);
      perView += fmt::format(" {}:{}/{:.2f}", angle, draws, shades);
    }
  }
  state.counters["drawCallsMost"] = most;
  state.SetLabel(fmt::format("course {}-{}, view:draws/shades{}", course / 10 + 1, course % 10 + 1, perView));
}
BENCHMARK(BM_CourseViews)->ArgName("course")->DenseRange(0, 29)->Iterations(1)->Unit(benchmark::kMillisecond);

// The course driven by its autopilot to the end (at most a minute), counted every half second.
void BM_AutopilotDrive(benchmark::State& state) {
  const int course = static_cast<int>(state.range(0));
  auto window = openWindow(state);
  if (!window) return;
  double mean = 0.0, worst = 0.0;
  int counted = 0, worstDraws = 0;
  for (auto _ : state) {
    engine::Engine e;
    loadCourse(e, course);
    engine::RenderSystem rs(engine::RenderSystem::makeGlBackend());
    rs.setCountingShades(true);
    const autopilot::Autopilot* pilot = play::courseAutopilot(e);
    if (!pilot || !play::startDemo(e)) {
      state.SkipWithError("no route");
      return;
    }
    double sum = 0.0;
    for (int frame = 0; frame < 3600 && !pilot->finished(); ++frame) {
      e.step(kFrame);
      if (frame % 30 != 0) continue;
      const double s = countedFrame(rs, e, *window);
      sum += s;
      worst = std::max(worst, s);
      worstDraws = std::max(worstDraws, rs.stats().drawCalls);
      ++counted;
    }
    mean = counted ? sum / counted : 0.0;
  }
  state.counters["shadesPerPixel"] = mean;
  state.counters["worst"] = worst;
  state.counters["drawCallsWorst"] = worstDraws;
  state.SetLabel(fmt::format("course {}-{}, {} frames counted", course / 10 + 1, course % 10 + 1, counted));
}
BENCHMARK(BM_AutopilotDrive)->ArgName("course")->DenseRange(0, 29)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
