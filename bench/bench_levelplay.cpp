// What the level play adds to a course frame: the course scene on the
// busiest course (most traffic cars) run headless, once with the level
// controller, the car set-up, the contact handler and every rewind recorder
// running, once with them switched off. And one rewind scrub step over full
// recordings of the player and that course's traffic.
#include "engine/core/Engine.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Slider.h"
#include "playarea/ParkingCityScene.h"
#include "playarea/PlayArea.h"
#include "playarea/TimeKeeper.h"
#include "playarea/TimeKeeper_AI.h"
#include "world/CarCamera.h"
#include "world/CarCollision.h"

#include <benchmark/benchmark.h>

#include <fmt/format.h>

#include <memory>

namespace {

constexpr double kFrame = 1.0 / 60.0;

// The course index whose obstacle group holds the most traffic cars.
int busiestCourse(engine::Engine& e) {
  int best = 0;
  std::size_t most = 0;
  for (int i = 0; i < 30; ++i) {
    engine::GameObject* group = e.findIncludingInactive(fmt::format("ObstaclePoint{}", i));
    if (!group) continue;
    std::size_t cars = 0;
    for (engine::Transform* d : group->transform().descendants())
      if (d->gameObject().compareTag("AICar")) ++cars;
    if (cars > most) {
      most = cars;
      best = i;
    }
  }
  return best;
}

void loadBusiestCourse(engine::Engine& e) {
  e.registerScene("ParkingCity", play::buildParkingCityScene);
  e.loadSceneNow("ParkingCity");
  const int index = busiestCourse(e);
  e.prefs().setInt("Mode", index / 10 + 1);
  e.prefs().setInt("Level", index % 10 + 1);
  e.prefs().setInt("SubMode", 4);
  e.prefs().setFloat("TargetTime", 60.0f);
  e.loadSceneNow("ParkingCity");
  for (int i = 0; i < 60; ++i) e.step(kFrame);
}

template <typename T> void switchOff(engine::Engine& e) {
  for (engine::GameObject* o : e.objects())
    for (T* b : o->getComponents<T>()) b->setEnabled(false);
}

// Each run is the same two seconds (120 frames) from a fresh load, so both variants see the same traffic and car.
constexpr int kTimedFrames = 120;

void BM_CourseFrame(benchmark::State& state) {
  const bool levelPlay = state.range(0) != 0;
  std::size_t recorders = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto e = std::make_unique<engine::Engine>();
    loadBusiestCourse(*e);
    if (PlayArea::instance) recorders = PlayArea::instance->AI_Rewind.size();
    if (!levelPlay) {
      switchOff<PlayArea>(*e);
      switchOff<CarCamera>(*e);
      switchOff<CarCollision>(*e);
      switchOff<TimeKeeper>(*e);
      switchOff<TimeKeeper_AI>(*e);
    }
    state.ResumeTiming();
    for (int i = 0; i < kTimedFrames; ++i) e->step(kFrame);
    state.PauseTiming();
    e.reset();
    state.ResumeTiming();
  }
  state.SetLabel(fmt::format("{} traffic recorders, level play {}", recorders, levelPlay ? "on" : "off"));
}
BENCHMARK(BM_CourseFrame)->Arg(1)->Arg(0)->Iterations(15)->Unit(benchmark::kMillisecond);

void BM_RewindScrubStep(benchmark::State& state) {
  engine::Engine e;
  loadBusiestCourse(e);
  for (int i = 0; i < 240; ++i) e.step(kFrame); // full rings everywhere
  PlayArea& pa = *PlayArea::instance;
  engine::Slider& slider = e.createObject("RewindSlider").addComponent<engine::Slider>();
  slider.setMaxValue(1000.0f);
  slider.setValue(1000.0f);
  pa.RewindSlider = &slider;
  slider.addListener([&pa](float) { pa.OnValueRewind(); });
  pa.startGameCrash();
  for (int i = 0; i < 100; ++i) e.step(kFrame);
  pa.Rewind();
  for (int i = 0; i < 300; ++i) e.step(kFrame); // the automatic rewind has ended
  float v = 150.0f;
  for (auto _ : state) {
    slider.setValue(v);
    v = v > 20.0f ? v - 1.0f : 150.0f;
  }
  state.SetLabel(fmt::format("player + {} traffic recorders", pa.AI_Rewind.size()));
}
BENCHMARK(BM_RewindScrubStep)->Unit(benchmark::kMicrosecond);

} // namespace
