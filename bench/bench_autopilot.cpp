// Planning the whole route of each course (every marker, then the bay) from
// the start spot, on the grid of that course; the grid's own building apart.
// Counters: nodes expanded, route length and reversals. The last benchmark
// plans every course once per iteration and gives the median and the worst;
// the last ones time every frame of "show me" from the press on.
#include "autopilot/Autopilot.h"
#include "autopilot/GridBuilder.h"
#include "engine/core/Log.h"
#include "playarea/CourseAutopilot.h"
#include "tests/autopilot/CourseRun.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

struct LoadedCourse {
  autopilot_test::CourseId id;
  std::unique_ptr<engine::Engine> engine;
  autopilot::Autopilot* pilot = nullptr;
};

std::vector<LoadedCourse>& courses() {
  static std::vector<LoadedCourse> all = [] {
    std::vector<LoadedCourse> v;
    for (const auto& id : autopilot_test::coursesOnDisk({1})) {
      LoadedCourse c{id, std::make_unique<engine::Engine>(), nullptr};
      const std::string dir = (std::filesystem::temp_directory_path() /
                               ("bench-autopilot-" + std::to_string(id.mode) + "-" + std::to_string(id.level)))
                                  .string();
      if (!autopilot_test::startCourse(*c.engine, id, dir)) continue;
      c.pilot = play::courseAutopilot(*c.engine);
      if (!c.pilot) continue;
      c.pilot->rebuildGrid();
      v.push_back(std::move(c));
    }
    return v;
  }();
  return all;
}

void planCourse(benchmark::State& state, size_t index) {
  LoadedCourse& c = courses()[index];
  autopilot::RoutePlan p;
  for (auto _ : state) {
    p = c.pilot->plan();
    benchmark::DoNotOptimize(p.points.data());
  }
  state.counters["nodes"] = p.expanded;
  state.counters["length_m"] = p.length;
  state.counters["reversals"] = p.reversals;
  state.counters["found"] = p.ok ? 1 : 0;
}

void buildGrid(benchmark::State& state, size_t index) {
  LoadedCourse& c = courses()[index];
  for (auto _ : state) c.pilot->rebuildGrid();
  state.counters["layers"] = c.pilot->grid()->layerCount();
  state.counters["cells"] = static_cast<double>(c.pilot->grid()->nx()) * c.pilot->grid()->nz();
}

void planAll(benchmark::State& state) {
  std::vector<double> ms;
  int nodesWorst = 0;
  for (auto _ : state) {
    ms.clear();
    for (LoadedCourse& c : courses()) {
      const autopilot::RoutePlan p = c.pilot->plan();
      ms.push_back(p.ms);
      nodesWorst = std::max(nodesWorst, p.expanded);
    }
  }
  std::sort(ms.begin(), ms.end());
  state.counters["courses"] = static_cast<double>(ms.size());
  state.counters["median_ms"] = ms.empty() ? 0.0 : ms[ms.size() / 2];
  state.counters["worst_ms"] = ms.empty() ? 0.0 : ms.back();
  state.counters["worst_nodes"] = nodesWorst;
}

// The frames of "show me" as a player sees them: plans on the worker thread (the car holds while
// one is made), the course run on fixed 1/60 s steps as fast as they go, each step timed from the
// press for twenty seconds of the demo, paced to real time. Counters: the longest step, the median, their ratio, and
// the steps the car held for its first plan (grid included).
void showMeFrames(benchmark::State& state, autopilot_test::CourseId id) {
  engine::setLogLevel(engine::LogLevel::Warn);
  autopilot::Autopilot::setWaitForPlans(false);
  std::vector<double> ms;
  int held = 0;
  for (auto _ : state) {
    state.PauseTiming();
    engine::Engine e;
    const std::string dir =
        (std::filesystem::temp_directory_path() / ("bench-showme-" + std::to_string(id.mode) + "-" + std::to_string(id.level))).string();
    if (!autopilot_test::startCourse(e, id, dir)) {
      state.SkipWithError("the course never loaded");
      break;
    }
    state.ResumeTiming();
    play::startDemo(e);
    autopilot::Autopilot* pilot = play::courseAutopilot(e);
    ms.clear();
    held = 0;
    for (int i = 0; i < 60 * 20; ++i) {
      const auto a = std::chrono::steady_clock::now();
      e.step(1.0 / 60.0);
      ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - a).count());
      if (pilot && pilot->replans() == 0) ++held;
      std::this_thread::sleep_until(a + std::chrono::microseconds(16667)); // the worker runs in real time

    }
  }
  autopilot::Autopilot::setWaitForPlans(true);
  if (ms.empty()) return;
  const double longest = *std::max_element(ms.begin(), ms.end());
  std::nth_element(ms.begin(), ms.begin() + static_cast<long>(ms.size() / 2), ms.end());
  const double median = ms[ms.size() / 2];
  state.counters["longest_ms"] = longest;
  state.counters["median_ms"] = median;
  state.counters["longest_over_median"] = median > 0.0 ? longest / median : 0.0;
  state.counters["held_steps"] = held;
}

int registerAll() {
  engine::setLogLevel(engine::LogLevel::Warn);
  for (size_t i = 0; i < courses().size(); ++i) {
    const auto& id = courses()[i].id;
    const std::string name = std::to_string(id.mode) + "-" + (id.level < 10 ? "0" : "") + std::to_string(id.level);
    benchmark::RegisterBenchmark(("PlanRoute/" + name).c_str(), planCourse, i)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("BuildGrid/" + name).c_str(), buildGrid, i)->Unit(benchmark::kMillisecond);
  }
  benchmark::RegisterBenchmark("PlanAllCourses", planAll)->Unit(benchmark::kMillisecond)->Iterations(3);
  for (const autopilot_test::CourseId id : {autopilot_test::CourseId{1, 2, 1}, autopilot_test::CourseId{3, 7, 1}})
    benchmark::RegisterBenchmark(("ShowMeFrames/" + std::to_string(id.mode) + "-0" + std::to_string(id.level)).c_str(),
                                 showMeFrames, id)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
  return 0;
}

} // namespace

int main(int argc, char** argv) {
  registerAll();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
