// The course interface's cost per frame: the overlay of the in-play panel,
// the parking bar and a notice on a phone-sized screen, with the running
// clock's text new every frame (as it is while driving), and the same with
// a dialog (pause) over it. Textures of everything that does not change are
// warm; the clock's text is painted anew each time.
#include "engine/core/Engine.h"
#include "engine/device/Screen.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/UiSystem.h"
#include "playarea/CourseInterface.h"

#include <benchmark/benchmark.h>

#include <fmt/format.h>

namespace {

struct StandIn : engine::Behaviour {};

void run(benchmark::State& state, bool paused) {
  engine::Screen::setSize(2400, 1080);
  engine::Engine e;
  auto& a = e.createObject("PlayAreaStandIn").addComponent<StandIn>();
  auto& c = e.createObject("CarCameraStandIn").addComponent<StandIn>();
  course::CourseInterface ui = course::buildCoursePanels(e, a, c);
  ui.FillBar->transform().parent()->gameObject().setActive(true);
  ui.TurnAround->gameObject().setActive(true);
  if (paused) ui.PauseAlert->setEnabled(true);
  engine::UiSystem system;
  engine::OverlayList quads;
  system.buildOverlay(e, quads);
  int hundredths = 0;
  for (auto _ : state) {
    ++hundredths;
    ui.TimeText->setText(fmt::format("{:02}:{:02}.{:02}", hundredths / 6000 % 60, hundredths / 100 % 60, hundredths % 100));
    quads.clear();
    system.buildOverlay(e, quads);
    benchmark::DoNotOptimize(quads.data());
  }
  state.counters["quads"] = static_cast<double>(quads.size());
  state.counters["nodes"] = static_cast<double>(engine::collectUi(e).size());
}

void BM_CourseHudOverlay(benchmark::State& state) { run(state, false); }
BENCHMARK(BM_CourseHudOverlay)->Unit(benchmark::kMicrosecond);

void BM_CoursePausedOverlay(benchmark::State& state) { run(state, true); }
BENCHMARK(BM_CoursePausedOverlay)->Unit(benchmark::kMicrosecond);

} // namespace
