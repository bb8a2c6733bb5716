#pragma once
// What the benchmarks that draw a course share: an offscreen GL ES window
// (llvmpipe here) at the phone layout's 1032 x 600, and the loop that times
// whole frames of a scene, rasterising included.
#include "engine/core/Engine.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Window.h"

#include <benchmark/benchmark.h>

#include <GLES3/gl3.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace bench {

/// An offscreen window with `msaa` samples; none, and the benchmark marked skipped, without a GL context.
inline std::unique_ptr<engine::Window> offscreenWindow(benchmark::State& state, int msaa) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  engine::WindowSettings ws;
  ws.offscreen = true;
  ws.msaaSamples = msaa;
  std::string error;
  auto window = engine::Window::open(ws, error);
  if (!window) state.SkipWithError(("no GL context: " + error).c_str());
  return window;
}

/// Draws the scene frame after frame as the window shows it, each iteration one whole frame; returns the
/// renderer for its statistics.
inline std::unique_ptr<engine::RenderSystem> drawFrames(benchmark::State& state, engine::Engine& e,
                                                        engine::Window& window) {
  auto rs = std::make_unique<engine::RenderSystem>(engine::RenderSystem::makeGlBackend());
  rs->render(e); // the static batches are merged on the first frame
  for (auto _ : state) {
    rs->render(e);
    glFinish(); // the frame's whole cost, rasterising included (llvmpipe runs on the CPU)
    window.swap();
  }
  return rs;
}

} // namespace bench
