// Interface cost per frame for a menu-sized tree: three selection panels of
// buttons with pictures and labels, a dialog and a side panel. Measures the
// draw-order walk, hit testing and the overlay quads (textures warm).
#include "engine/core/Engine.h"
#include "engine/device/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

engine::GameObject& widget(engine::Engine& e, engine::GameObject& parent, const std::string& name, glm::vec2 anchor,
                           glm::vec2 size) {
  engine::GameObject& o = e.createObject(name, &parent.transform());
  engine::ensureRect(o).place(anchor, size);
  return o;
}

// About 40 buttons per panel, each a face, an icon, a label and stars: the
// level panel of the menu is of this size.
void buildMenu(engine::Engine& e) {
  engine::Screen::setSize(2400, 1080);
  engine::GameObject& canvas = e.createObject("Canvas");
  canvas.addComponent<engine::Canvas>();
  engine::ensureRect(canvas).stretch();
  for (int p = 0; p < 3; ++p) {
    engine::GameObject& panel = widget(e, canvas, "Panel" + std::to_string(p), {0.5f, 0.5f}, {900, 520});
    panel.addComponent<engine::Panel>();
    panel.addComponent<engine::Image>().setIcon("panel");
    for (int i = 0; i < 40; ++i) {
      const glm::vec2 at{0.08f + 0.12f * static_cast<float>(i % 8), 0.15f + 0.17f * static_cast<float>(i / 8)};
      engine::GameObject& b = widget(e, panel, "Level" + std::to_string(i), at, {96, 80});
      b.addComponent<engine::Image>().setIcon("button");
      b.addComponent<engine::Button>();
      engine::GameObject& icon = widget(e, b, "Lock", {0.5f, 0.6f}, {40, 40});
      icon.addComponent<engine::Image>().setIcon(i % 3 ? "lock" : "play");
      engine::GameObject& text = widget(e, b, "Number", {0.5f, 0.25f}, {90, 30});
      text.addComponent<engine::Label>(std::to_string(i + 1)).fontSize = 24;
      engine::GameObject& stars = widget(e, b, "Stars", {0.5f, 0.0f}, {80, 26});
      stars.addComponent<engine::Image>().setIcon("stars" + std::to_string(i % 4));
    }
  }
}

void BM_MenuOverlay(benchmark::State& state) {
  engine::Engine e;
  buildMenu(e);
  engine::UiSystem ui;
  engine::OverlayList quads;
  ui.buildOverlay(e, quads); // paints the textures once
  for (auto _ : state) {
    quads.clear();
    ui.buildOverlay(e, quads);
    benchmark::DoNotOptimize(quads.data());
  }
  state.counters["quads"] = static_cast<double>(quads.size());
  state.counters["nodes"] = static_cast<double>(engine::collectUi(e).size());
}
BENCHMARK(BM_MenuOverlay)->Unit(benchmark::kMicrosecond);

void BM_MenuHitTest(benchmark::State& state) {
  engine::Engine e;
  buildMenu(e);
  for (auto _ : state) benchmark::DoNotOptimize(engine::UiSystem::hitTest(e, {500, 300}));
}
BENCHMARK(BM_MenuHitTest)->Unit(benchmark::kMicrosecond);

void BM_PaintIcon(benchmark::State& state) {
  // A cold icon at 96 px: what the first frame of a new screen pays per picture.
  engine::Engine e;
  engine::Screen::setSize(1032, 600);
  engine::GameObject& canvas = e.createObject("Canvas");
  canvas.addComponent<engine::Canvas>();
  engine::ensureRect(canvas).stretch();
  auto& img = widget(e, canvas, "Icon", {0.5f, 0.5f}, {96, 96}).addComponent<engine::Image>();
  img.setIcon("settings");
  for (auto _ : state) {
    engine::UiSystem ui; // a fresh cache each time
    engine::OverlayList quads;
    ui.buildOverlay(e, quads);
    benchmark::DoNotOptimize(quads.data());
  }
}
BENCHMARK(BM_PaintIcon)->Unit(benchmark::kMicrosecond);

} // namespace
