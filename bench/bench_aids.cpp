// What the driving aids cost a frame: the parking sensors' measurement (eight
// ray casts into the whole car park with a course's cars) on course 1-4 with the
// car standing by its bay, and the sensors' whole frame step (measure, picture,
// text, beeps) beside it; the frame steps of the other aids (the course card
// while it is up, the star counter, the first-play hints, the map beside the
// pause panel, the thumb's turn of the chase view, the top view's heading) and
// the map's painting when the pause panel opens.
#include "engine/core/Engine.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/store/PreferenceStore.h"
#include "playarea/ChaseOrbit.h"
#include "playarea/CheckpointCounter.h"
#include "playarea/CourseCard.h"
#include "playarea/FirstPlayHints.h"
#include "playarea/ParkingCityScene.h"
#include "playarea/PauseMap.h"
#include "playarea/TopViewHeading.h"
#include "playarea/ParkingSensorDisplay.h"
#include "playarea/ParkingSensors.h"

#include <benchmark/benchmark.h>

namespace {

constexpr double kFrame = 1.0 / 60.0;

struct Course14 {
  engine::Engine e;
  engine::GameObject* car = nullptr;
  explicit Course14(int level = 4, bool card = false) {
    e.registerScene("ParkingCity", play::buildParkingCityScene);
    e.prefs().setInt("Mode", 1);
    e.prefs().setInt("Level", level);
    e.prefs().setInt("CourseCard", card ? 1 : 0);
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

// One aid's frame step, the aid named by the argument.
template <typename T> void aidStep(benchmark::State& state, int level, bool card) {
  Course14 c(level, card);
  auto* aid = c.e.findObjectOfType<T>(true);
  if (!aid) {
    state.SkipWithError("the aid is not on this course");
    return;
  }
  for (auto _ : state) aid->update();
}
void BM_CourseCardFrameStep(benchmark::State& state) { aidStep<CourseCard>(state, 4, true); }
BENCHMARK(BM_CourseCardFrameStep)->Unit(benchmark::kMicrosecond);
void BM_CheckpointCounterFrameStep(benchmark::State& state) { aidStep<CheckpointCounter>(state, 4, false); }
BENCHMARK(BM_CheckpointCounterFrameStep)->Unit(benchmark::kMicrosecond);
void BM_FirstPlayHintsFrameStep(benchmark::State& state) { aidStep<FirstPlayHints>(state, 1, false); }
BENCHMARK(BM_FirstPlayHintsFrameStep)->Unit(benchmark::kMicrosecond);
void BM_PauseMapFrameStep(benchmark::State& state) { aidStep<PauseMap>(state, 4, false); }
BENCHMARK(BM_PauseMapFrameStep)->Unit(benchmark::kMicrosecond);
void BM_ChaseOrbitFrameStep(benchmark::State& state) { aidStep<ChaseOrbit>(state, 4, false); }
BENCHMARK(BM_ChaseOrbitFrameStep)->Unit(benchmark::kMicrosecond);
void BM_TopViewHeadingFrameStep(benchmark::State& state) { aidStep<TopViewHeading>(state, 4, false); }
BENCHMARK(BM_TopViewHeadingFrameStep)->Unit(benchmark::kMicrosecond);

// The map painted as the pause panel opens (once per opening, not per frame).
void BM_PauseMapPaint(benchmark::State& state) {
  Course14 c;
  auto* map = c.e.findObjectOfType<PauseMap>(true);
  for (auto _ : state) map->paint();
}
BENCHMARK(BM_PauseMapPaint)->Unit(benchmark::kMillisecond);

} // namespace
