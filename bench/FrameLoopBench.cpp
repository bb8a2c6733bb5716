// Frame loop cost per object: N objects, each with one behaviour that does a
// little work every frame.
#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"

#include <benchmark/benchmark.h>

namespace {

class Spinner : public engine::Behaviour {
public:
  void update() override { transform().setLocalPosition(transform().localPosition() + glm::vec3(0, 0, deltaZ)); }
  float deltaZ = 0.001f;
};

void BM_FrameLoop(benchmark::State& state) {
  engine::Engine e;
  const auto n = state.range(0);
  e.registerScene("bench", [n](engine::Engine& eng) {
    for (long i = 0; i < n; ++i) eng.createObject("o").addComponent<Spinner>();
  });
  e.loadSceneNow("bench");
  e.step(1.0 / 60.0);
  for (auto _ : state) e.step(1.0 / 60.0);
  state.counters["ns_per_object"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * static_cast<double>(n),
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameLoop)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

} // namespace
