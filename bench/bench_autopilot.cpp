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
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

// The pilot is a raw pointer into the scene that the engine owns, so the two stay together.
// Holding the engine by unique_ptr keeps its address fixed when the vector moves its elements.
struct LoadedCourse {
  autopilot_test::CourseId id;
  std::unique_ptr<engine::Engine> engine;
  autopilot::Autopilot* pilot = nullptr;
};

// Loads the courses on the first call and returns the same vector afterwards, so an index handed
// out at registration still fits when the benchmark runs. A course that does not start or has no
// autopilot is left out.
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
      // Built here so that the first timed plan does not include the grid.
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
  // The counters describe the plan of the last iteration.
  state.counters["nodes"] = p.expanded;
  state.counters["length_m"] = p.length;
  state.counters["reversals"] = p.reversals;
  state.counters["found"] = p.ok ? 1 : 0;
}

void buildGrid(benchmark::State& state, size_t index) {
  LoadedCourse& c = courses()[index];
  for (auto _ : state) c.pilot->rebuildGrid();
  state.counters["layers"] = c.pilot->grid()->layerCount();
  // Cells of one layer, nx times nz; the layer count is not multiplied in.
  state.counters["cells"] = static_cast<double>(c.pilot->grid()->nx()) * c.pilot->grid()->nz();
}

void planAll(benchmark::State& state) {
  std::vector<double> ms;
  int nodesWorst = 0;
  for (auto _ : state) {
    // Cleared on each pass, so median and worst time come from the last iteration, while
    // nodesWorst spans all of them.
    ms.clear();
    for (LoadedCourse& c : courses()) {
      const autopilot::RoutePlan p = c.pilot->plan();
      ms.push_back(p.ms);
      nodesWorst = std::max(nodesWorst, p.expanded);
    }
  }
  std::sort(ms.begin(), ms.end());
  state.counters["courses"] = static_cast<double>(ms.size());
  // With an even count this takes the upper of the two middle values: of 30 times, index 15, the
  // 16th smallest.
  state.counters["median_ms"] = ms.empty() ? 0.0 : ms[ms.size() / 2];
  state.counters["worst_ms"] = ms.empty() ? 0.0 : ms.back();
  state.counters["worst_nodes"] = nodesWorst;
}

// The frames of "show me" as a player sees them: plans on the worker thread (the car holds while
// one is made), the course run on fixed 1/60 s steps, paced to real time, for twenty seconds from
// the press, which is timed with the step it happens in. Each step is timed twice: on the clock
// (what a frame takes on this machine as loaded as it is now) and in the main thread's own CPU time
// (without the time other programs took the core away). Counters: the longest step, the median and
// their ratio in each, the press's own step, and the steps the car held for its first plan.
double threadMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

void showMeFrames(benchmark::State& state, autopilot_test::CourseId id) {
  engine::setLogLevel(engine::LogLevel::Warn);
  autopilot::Autopilot::setWaitForPlans(false);
  std::vector<double> ms, cpu;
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
    autopilot::Autopilot* pilot = play::courseAutopilot(e);
    ms.clear();
    cpu.clear();
    held = 0;
    for (int i = 0; i < 60 * 20; ++i) {
      const auto a = std::chrono::steady_clock::now();
      const double c0 = threadMs();
      if (i == 0) play::startDemo(e);
      e.step(1.0 / 60.0);
      cpu.push_back(threadMs() - c0);
      ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - a).count());
      if (pilot && pilot->replans() == 0) ++held;
      std::this_thread::sleep_until(a + std::chrono::microseconds(16667)); // the worker runs in real time
    }
  }
  autopilot::Autopilot::setWaitForPlans(true);
  if (ms.empty()) return;
  state.counters["press_ms"] = ms.front();
  state.counters["press_cpu_ms"] = cpu.front();
  const auto figures = [&state](std::vector<double>& v, const std::string& name) {
    const double longest = *std::max_element(v.begin(), v.end());
    std::nth_element(v.begin(), v.begin() + static_cast<long>(v.size() / 2), v.end());
    const double median = v[v.size() / 2];
    state.counters["longest_" + name] = longest;
    state.counters["median_" + name] = median;
    state.counters["longest_over_median_" + name] = median > 0.0 ? longest / median : 0.0;
  };
  figures(ms, "ms");
  figures(cpu, "cpu_ms");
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
  // Must precede RunSpecifiedBenchmarks, which runs only what is registered by then.
  registerAll();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
