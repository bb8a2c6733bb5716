// The renderer's CPU cost per frame for a 500-mesh car park, and its draw
// calls with and without static batching: on the null backend (list
// building and issuing only) and on GL ES offscreen (llvmpipe here).
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Window.h"

#include <benchmark/benchmark.h>

#include <GLES3/gl3.h>

#include <cstdlib>
#include <string>

namespace {

using namespace engine;

// 500 renderers: 300 static pieces of scenery in 6 materials (kerbs, cones,
// pillars ...), 150 moving car parts, 50 see-through panes.
void buildScene(Engine& e, bool batching) {
  auto& cam = e.createObject("Cam");
  cam.transform().setPosition({0, 12, -40});
  // The aim is taken from where the camera stands, so the position is set first. From z = -40 it
  // looks along +z and about 13 degrees down.
  cam.transform().lookAt({0, 0, 10});
  cam.addComponent<Camera>();
  auto& sun = e.createObject("Sun");
  sun.transform().setEulerAngles({50, -30, 0});
  sun.addComponent<Light>();
  std::vector<std::shared_ptr<Material>> scenery;
  // The six materials differ only in red, which runs from 0.3 to 0.8.
  for (int i = 0; i < 6; ++i)
    scenery.push_back(Material::create("Standard", glm::vec4(0.3f + 0.1f * static_cast<float>(i), 0.5f, 0.5f, 1.0f)));
  const auto block = std::make_shared<const Mesh>(Mesh::bevelledBox({1.2f, 0.8f, 1.2f}, 0.05f));
  const auto cone = std::make_shared<const Mesh>(Mesh::cone(0.25f, 0.05f, 0.7f, 14));
  const auto body = std::make_shared<const Mesh>(Mesh::bevelledBox({1.8f, 0.7f, 4.2f}, 0.1f));
  const auto pane = std::make_shared<const Mesh>(Mesh::box({3.0f, 2.0f, 0.1f}));
  auto& ground = e.createObject("Ground").addComponent<MeshRenderer>(
      std::make_shared<const Mesh>(Mesh::box({120, 1, 120})), scenery[0]);
  // Only the batching variant marks the ground and the 299 pieces below as static; otherwise the
  // two scenes are identical.
  ground.setStatic(batching);
  ground.gameObject().transform().setPosition({0, -0.5f, 0});
  for (int i = 0; i < 299; ++i) {
    auto& o = e.createObject("Scenery" + std::to_string(i));
    o.transform().setPosition(
        {static_cast<float>(i % 20) * 5.0f - 50.0f, 0.4f, static_cast<float>(i / 20) * 6.0f - 30.0f});
    // Every third piece is a cone. As 6 is a multiple of 3, cones get only materials 0 and 3 and
    // blocks get 1, 2, 4 and 5: piece 47 is a block in material 5, at column 7, row 2.
    o.addComponent<MeshRenderer>(i % 3 ? block : cone, scenery[static_cast<size_t>(i % 6)]).setStatic(batching);
  }
  for (int i = 0; i < 150; ++i) {
    auto& o = e.createObject("Car" + std::to_string(i));
    o.transform().setPosition(
        {static_cast<float>(i % 15) * 6.0f - 45.0f, 0.6f, static_cast<float>(i / 15) * 8.0f - 20.0f});
    o.transform().setEulerAngles({0, static_cast<float>(i * 37 % 360), 0});
    // Car parts share one mesh, but each asks for its own material and none is marked static.
    auto& r = o.addComponent<MeshRenderer>(body, Material::create("Standard", glm::vec4(0.8f, 0.2f, 0.2f, 1.0f)));
    r.setCastShadows(true);
  }
  for (int i = 0; i < 50; ++i) {
    auto& o = e.createObject("Pane" + std::to_string(i));
    o.transform().setPosition(
        {static_cast<float>(i % 10) * 9.0f - 45.0f, 1.0f, static_cast<float>(i / 10) * 10.0f - 15.0f});
    o.addComponent<MeshRenderer>(pane, Material::create("Transparent/Diffuse", glm::vec4(0.6f, 0.8f, 1.0f, 0.3f)));
  }
}

// Counts what a real backend would be asked to draw.
struct CountingBackend : RenderBackend {
  // Restarts at zero in beginFrame, so it holds one frame's count. A whole list of shadow blobs
  // counts as a single call.
  int calls = 0;
  bool drawing() const override { return true; }
  void beginFrame(const FrameSetup&) override { calls = 0; }
  void draw(const Mesh&, const SubMesh&, const Material&, const glm::mat4&) override { ++calls; }
  void drawShadows(const std::vector<ShadowBlob>&) override { ++calls; }
  int drawCalls() const override { return calls; }
};

// Shifts 15 of the 150 car parts, those with numbers divisible by 10. Odd frames add 0.01 to z and
// even frames take it away, so the layout does not drift however many iterations run. The lookups
// by name fall inside the timed loop.
void moveCars(Engine& e, int frame) {
  // Cars move every frame, as in play; scenery stays.
  for (int i = 0; i < 150; i += 10)
    if (GameObject* o = e.find("Car" + std::to_string(i)))
      o->transform().setPosition(o->transform().position() + glm::vec3(0.0f, 0.0f, frame % 2 ? 0.01f : -0.01f));
}

void BM_RenderFrameNullBackend(benchmark::State& state) {
  Engine e;
  buildScene(e, state.range(0) != 0);
  RenderSystem rs(std::make_unique<CountingBackend>());
  int frame = 0;
  for (auto _ : state) {
    moveCars(e, ++frame);
    rs.render(e);
  }
  // Read once after the loop, not summed over the iterations.
  state.counters["drawCalls"] = rs.stats().drawCalls;
  state.counters["culled"] = rs.stats().culled;
}
BENCHMARK(BM_RenderFrameNullBackend)->ArgName("batching")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

void BM_RenderFrameGl(benchmark::State& state) {
  // The final 0 keeps a driver already set in the environment. This has to come before the window
  // opens, when SDL picks its video driver.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  WindowSettings ws;
  ws.offscreen = true;
  std::string error;
  auto window = Window::open(ws, error);
  if (!window) {
    state.SkipWithError(("no GL context: " + error).c_str());
    return;
  }
  {
    // The render system and then the engine are destroyed at the end of this block, while the
    // window is still open.
    Engine e;
    buildScene(e, state.range(0) != 0);
    RenderSystem rs(RenderSystem::makeGlBackend());
    int frame = 0;
    for (auto _ : state) {
      moveCars(e, ++frame);
      rs.render(e);
      glFinish(); // the frame's whole cost, rasterising included (llvmpipe runs on the CPU)
      window->swap();
    }
    state.counters["drawCalls"] = rs.stats().drawCalls;
    state.counters["triangles"] = static_cast<double>(rs.stats().triangles);
  }
}
// Runs each variant for at least two seconds, so that slow frames still give enough samples.
BENCHMARK(BM_RenderFrameGl)->ArgName("batching")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
