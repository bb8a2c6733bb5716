// What a visit of the menu costs: building the scene with its set-up, one
// frame of it, and finding what a press lands on.
#include "app/GameSetup.h"
#include "app/Options.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/UiSystem.h"

#include <benchmark/benchmark.h>

namespace {

struct Menu {
  engine::Engine e;
  Menu() {
    engine::setLogLevel(engine::LogLevel::Error);
    app::Options options;
    options.headless = true;
    app::addGameSystems(e, options, "");
    app::registerGame(e);
    e.loadSceneNow("ChooseMode");
    e.step(1.0 / 60.0);
  }
};

void BM_MenuVisit(benchmark::State& state) {
  Menu m;
  for (auto _ : state) {
    m.e.loadSceneNow("ChooseMode");
    m.e.step(1.0 / 60.0); // the set-up runs in the first frame
  }
}
BENCHMARK(BM_MenuVisit)->Unit(benchmark::kMicrosecond);

void BM_MenuFrame(benchmark::State& state) {
  Menu m;
  for (auto _ : state) m.e.step(1.0 / 60.0);
}
BENCHMARK(BM_MenuFrame)->Unit(benchmark::kMicrosecond);

void BM_MenuPressLandsOn(benchmark::State& state) {
  Menu m;
  for (auto _ : state) benchmark::DoNotOptimize(engine::UiSystem::hitTest(m.e, {516.0f, 300.0f}));
}
BENCHMARK(BM_MenuPressLandsOn)->Unit(benchmark::kMicrosecond);

} // namespace
