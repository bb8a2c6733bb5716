// The courses' cost: reading and checking the thirty files, building their
// sixty groups into a scene, and a headless frame of the course scene on the
// busiest course with all of its traffic driving, with and without the systems
// the game adds (interface, sound, services) as `parking --headless` runs them.
#include "app/GameSetup.h"
#include "app/Options.h"
#include "engine/core/Engine.h"
#include "engine/store/PreferenceStore.h"
#include "world/AICarDriving.h"
#include "world/CarParkCourseWorld.h"
#include "world/CourseBuilder.h"
#include "world/CourseLoader.h"

#include <benchmark/benchmark.h>

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <memory>

namespace {

constexpr double kFrame = 1.0 / 60.0;

void BM_ReadAndCheckCourses(benchmark::State& state) {
  for (auto _ : state) {
    const world::CourseSet set =
        world::loadCourses(world::shippedCourseDir(), world::carParkCourseWorld(), world::courseStartSpot);
    benchmark::DoNotOptimize(set);
  }
}
BENCHMARK(BM_ReadAndCheckCourses)->Unit(benchmark::kMillisecond);

void BM_BuildCourseGroups(benchmark::State& state) {
  const world::CourseSet set =
      world::loadCourses(world::shippedCourseDir(), world::carParkCourseWorld(), world::courseStartSpot);
  std::size_t objects = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto e = std::make_unique<engine::Engine>();
    e->registerScene("Courses",
                     [&set](engine::Engine& x) { world::buildCourses(x, world::carParkCourseWorld(), set); });
    state.ResumeTiming();
    e->loadSceneNow("Courses");
    state.PauseTiming();
    objects = e->objectCount();
    e.reset();
    state.ResumeTiming();
  }
  state.SetLabel(fmt::format("{} objects", objects));
}
BENCHMARK(BM_BuildCourseGroups)->Unit(benchmark::kMillisecond);

// The course with the most traffic cars, and of those the most obstacles.
int busiestCourse(const world::CourseSet& set) {
  int best = 0;
  std::size_t bestTraffic = 0, bestObjects = 0;
  for (int i = 0; i < world::kCourseCount; ++i) {
    const auto& c = set[static_cast<std::size_t>(i)].course;
    if (!c) continue;
    if (c->traffic.size() > bestTraffic || (c->traffic.size() == bestTraffic && c->objects.size() > bestObjects)) {
      best = i;
      bestTraffic = c->traffic.size();
      bestObjects = c->objects.size();
    }
  }
  return best;
}

// Two seconds (120 frames) from the moment every traffic car of the busiest course
// is set going, from a fresh load each run; "frame" is the time of one frame.
constexpr int kTimedFrames = 120;

std::unique_ptr<engine::Engine> loadWithTraffic(int index, bool gameSystems, int& driving) {
  auto e = std::make_unique<engine::Engine>();
  app::registerGame(*e);
  if (gameSystems) {
    app::Options options;
    options.headless = true;
    const auto dir = std::filesystem::temp_directory_path() / "bench_courses";
    std::filesystem::create_directories(dir);
    app::addGameSystems(*e, options, dir.string());
  }
  e->prefs().setInt("Mode", index / 10 + 1);
  e->prefs().setInt("Level", index % 10 + 1);
  e->prefs().setInt("SubMode", 4);
  e->prefs().setInt("My_Car", 1);
  e->prefs().setFloat("TargetTime", 150.0f);
  e->loadSceneNow("ParkingCity");
  for (int i = 0; i < 30; ++i) e->step(kFrame);
  // As if the player had crossed every start trigger.
  driving = 0;
  for (engine::GameObject* o : e->findAllWithTag("AICar"))
    if (auto* d = o->getComponent<AICarDriving>()) {
      d->IsRunnable = true;
      ++driving;
    }
  return e;
}

void BM_CourseFrameWithTraffic(benchmark::State& state) {
  const world::CourseSet set =
      world::loadCourses(world::shippedCourseDir(), world::carParkCourseWorld(), world::courseStartSpot);
  const int index = busiestCourse(set);
  const bool gameSystems = state.range(0) != 0;
  int driving = 0;
  float speed = 0.0f;
  std::size_t objects = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto e = loadWithTraffic(index, gameSystems, driving);
    state.ResumeTiming();
    for (int i = 0; i < kTimedFrames; ++i) e->step(kFrame);
    state.PauseTiming();
    for (engine::GameObject* o : e->findAllWithTag("AICar"))
      if (auto* d = o->getComponent<AICarDriving>()) speed = std::max(speed, d->Speed);
    objects = e->objectCount();
    e.reset();
    state.ResumeTiming();
  }
  state.counters["frame"] =
      benchmark::Counter(static_cast<double>(kTimedFrames) * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.SetLabel(fmt::format("course {}-{}, {} traffic cars driving (up to {:.0f} km/h), {} objects", index / 10 + 1,
                             index % 10 + 1, driving, speed, objects));
}
BENCHMARK(BM_CourseFrameWithTraffic)->ArgName("gameSystems")->Arg(0)->Arg(1)->Iterations(10)->Unit(benchmark::kMillisecond);

} // namespace
