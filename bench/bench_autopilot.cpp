// Planning the whole route of each course (every marker, then the bay) from
// the start spot, on the grid of that course; the grid's own building apart.
// Counters: nodes expanded, route length and reversals. The last benchmark
// plans every course once per iteration and gives the median and the worst.
#include "autopilot/Autopilot.h"
#include "autopilot/GridBuilder.h"
#include "engine/core/Log.h"
#include "playarea/CourseAutopilot.h"
#include "tests/autopilot/CourseRun.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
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

// Asking for courses() here loads every course before any benchmark runs. The log level is set
// first so that it already applies during that loading.
int registerAll() {
  engine::setLogLevel(engine::LogLevel::Warn);
  for (size_t i = 0; i < courses().size(); ++i) {
    const auto& id = courses()[i].id;
    // Levels below ten get a leading zero, so mode 1, level 5 becomes "1-05".
    const std::string name = std::to_string(id.mode) + "-" + (id.level < 10 ? "0" : "") + std::to_string(id.level);
    benchmark::RegisterBenchmark(("PlanRoute/" + name).c_str(), planCourse, i)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("BuildGrid/" + name).c_str(), buildGrid, i)->Unit(benchmark::kMillisecond);
  }
  benchmark::RegisterBenchmark("PlanAllCourses", planAll)->Unit(benchmark::kMillisecond)->Iterations(3);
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
