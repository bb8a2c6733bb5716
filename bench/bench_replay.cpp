// What the ghost of the best run costs: its frame step on course 1-1 of the car
// park (recording the player's car, placing and fading the ghost along a
// stored minute), and the stored form's size, as bytes per minute of driving,
// for a drive through the car park's aisles at parking speeds.
#include "engine/core/Engine.h"
#include "engine/store/PreferenceStore.h"
#include "playarea/ParkingCityScene.h"
#include "playarea/PlayArea.h"
#include "replay/GhostRun.h"
#include "replay/RunWatch.h"
#include "world/AICarDriving.h"
#include "world/CarParkCourseWorld.h"
#include "world/CourseBuilder.h"
#include "world/CourseLoader.h"
#include "replay/RunFormat.h"
#include "state/PlayerPrefs.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>

namespace {

constexpr double kFrame = 1.0 / 60.0;

// A minute in the aisles: 20 m straights at up to 6 m/s, a right-angle turn of 5 m radius after each, a stop now and then.
replay::Pose aisles(float t) {
  const float lap = 9.0f; // s per straight and turn
  const int k = static_cast<int>(t / lap);
  const float u = std::fmod(t, lap);
  const float heading = static_cast<float>(k % 4) * 90.0f;
  const float along = u < 6.0f ? 20.0f * (u / 6.0f) * (u / 6.0f) * (3.0f - 2.0f * u / 6.0f) : 20.0f;
  const float turn = u < 6.0f ? 0.0f : (u - 6.0f) / 3.0f * 90.0f;
  const float rad = (heading + turn) * 3.14159265f / 180.0f;
  const glm::vec3 base(static_cast<float>(k) * 7.0f, -26.03f, static_cast<float>(k % 3) * 11.0f);
  return {base + glm::vec3(std::sin(rad), 0.0f, std::cos(rad)) * along, {0.2f, heading + turn, 0.1f}};
}

replay::PoseTrack minute() {
  replay::PoseTrack track;
  for (int f = 0; f <= 3600; ++f) track.record(static_cast<float>(f) / 60.0f, aisles(static_cast<float>(f) / 60.0f));
  return track;
}

void BM_EncodeAMinute(benchmark::State& state) {
  const std::array<replay::PoseTrack, 1> tracks{minute()};
  std::size_t bytes = 0;
  for (auto _ : state) {
    const auto run = replay::encodeRun(tracks);
    bytes = run.size();
    benchmark::DoNotOptimize(run.data());
  }
  state.counters["bytes_per_minute"] = static_cast<double>(bytes);
}
BENCHMARK(BM_EncodeAMinute)->Unit(benchmark::kMicrosecond);

void BM_DecodeAMinute(benchmark::State& state) {
  const std::array<replay::PoseTrack, 1> tracks{minute()};
  const auto run = replay::encodeRun(tracks);
  for (auto _ : state) benchmark::DoNotOptimize(replay::decodeRun(run));
}
BENCHMARK(BM_DecodeAMinute)->Unit(benchmark::kMicrosecond);

// Course 1-1 with a stored minute as its ghost, the clock running: the ghost's whole frame step.
void BM_GhostFrameStep(benchmark::State& state) {
  engine::Engine e;
  e.registerScene("ParkingCity", play::buildParkingCityScene);
  auto& p = e.prefs();
  p.setInt("Mode", 1);
  p.setInt("Level", 1);
  p.setInt("SubMode", 1);
  p.setInt("CourseCard", 0);
  p.setFloat("TargetTime", 50.0f);
  state::runPlayerPrefsFirstRun(p);
  const std::array<replay::PoseTrack, 1> tracks{minute()};
  p.setBytes(state::ghostRunKey(1, 1, 1), replay::encodeRun(tracks));
  e.loadSceneNow("ParkingCity");
  for (int i = 0; i < 30; ++i) e.step(kFrame);
  auto* ghost = e.findObjectOfType<GhostRun>();
  auto* pa = e.findObjectOfType<PlayArea>();
  if (!ghost || !pa || !ghost->ghostShown()) {
    state.SkipWithError("no ghost on the course");
    return;
  }
  for (auto _ : state) {
    pa->TimerCounter = std::fmod(pa->TimerCounter + static_cast<float>(kFrame), 59.0f);
    ghost->lateUpdate();
  }
}
BENCHMARK(BM_GhostFrameStep)->Unit(benchmark::kMicrosecond);

// The course with the most traffic cars.
int busiestCourse() {
  const world::CourseSet set =
      world::loadCourses(world::shippedCourseDir(), world::carParkCourseWorld(), world::courseStartSpot);
  int best = 0;
  std::size_t most = 0;
  for (int i = 0; i < world::kCourseCount; ++i)
    if (const auto& c = set[static_cast<std::size_t>(i)].course; c && c->traffic.size() > most) {
      best = i;
      most = c->traffic.size();
    }
  return best;
}

// The busiest course, its traffic driving for 20 s while every car is recorded, then won: the
// recording's frame step while driving (range 0), and watching's frame step (range 1).
void BM_WatchFrameStep(benchmark::State& state) {
  const int index = busiestCourse();
  engine::Engine e;
  e.registerScene("ParkingCity", play::buildParkingCityScene);
  auto& p = e.prefs();
  p.setInt("Mode", index / 10 + 1);
  p.setInt("Level", index % 10 + 1);
  p.setInt("SubMode", 4);
  p.setInt("CourseCard", 0);
  p.setFloat("TargetTime", 150.0f);
  e.loadSceneNow("ParkingCity");
  for (int i = 0; i < 30; ++i) e.step(kFrame);
  for (engine::GameObject* o : e.findAllWithTag("AICar"))
    if (auto* d = o->getComponent<AICarDriving>()) d->IsRunnable = true;
  for (int i = 0; i < 1200; ++i) e.step(kFrame);
  auto* watch = e.findObjectOfType<RunWatch>();
  auto* pa = e.findObjectOfType<PlayArea>();
  if (!watch || !pa) {
    state.SkipWithError("no watch on the course");
    return;
  }
  state.SetLabel(std::to_string(watch->cars().size()) + " cars, " + std::to_string(watch->duration()) + " s");
  if (state.range(0) == 1) {
    pa->GameWinMethod();
    for (int i = 0; i < 5; ++i) e.step(kFrame);
    watch->Watch();
  }
  for (auto _ : state) {
    watch->lateUpdate();
    // Watching: round and round the recording; recording: it grows by a frame's time each step.
    if (state.range(0) == 1 && watch->watchTime() >= watch->duration()) watch->onScrub(0.0f);
  }
}
BENCHMARK(BM_WatchFrameStep)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace
