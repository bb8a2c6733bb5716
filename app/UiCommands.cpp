#include "app/UiCommands.h"

#include "app/Console.h"
#include "engine/core/Engine.h"
#include "engine/core/Registry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTree.h"

#include <fmt/format.h>

#include <cmath>
#include <string>

namespace app {
namespace {

// The console's own finger, apart from the mouse and real touches.
constexpr int kTapPointer = -1000;

std::string describe(const engine::UiNode& n) {
  const engine::GameObject& o = *n.object;
  std::string line(static_cast<size_t>(n.depth) * 2, ' ');
  line += o.name();
  if (o.getComponent<engine::Panel>()) line += " [panel]";
  if (const auto* b = o.getComponent<engine::Button>()) {
    line += b->target() ? fmt::format(" [button {}.{} {}]", b->className(), b->operation(), b->argument()) : " [button]";
    if (!b->interactable) line += " [not interactable]";
  } else if (const auto* s = o.getComponent<engine::Slider>()) {
    line += fmt::format(" [slider {}..{} = {}]", engine::formatFloat(s->minValue()), engine::formatFloat(s->maxValue()),
                        engine::formatFloat(s->value()));
  } else if (o.getComponent<engine::Selectable>()) {
    line += " [control]";
  }
  if (const auto* img = o.getComponent<engine::Image>()) {
    const engine::Sprite& s = img->sprite();
    line += s.isIcon() ? " [image " + s.iconName() + "]" : s.texture() ? " [image picture]" : " [image]";
  }
  if (const auto* l = o.getComponent<engine::Label>()) {
    // One line per object: line breaks inside a label are shown as \n.
    std::string text;
    for (char c : l->text()) text += c == '\n' ? std::string("\\n") : std::string(1, c);
    line += " [label \"" + text + "\"]";
  }
  const engine::Rect& r = n.canvasRect;
  line += fmt::format(" {},{} {}x{}", std::lround(r.x), std::lround(r.y), std::lround(r.width), std::lround(r.height));
  if (n.alpha < 1.0f) line += " alpha=" + engine::formatFloat(n.alpha);
  return line;
}

} // namespace

void addUiCommands(Console& console) {
  engine::Engine& e = console.engine();

  console.add("tap", "tap OBJECT", [&e](const Console::Args& a) {
    if (a.size() != 1) return Reply{{}, true};
    engine::GameObject* o = e.findIncludingInactive(a[0]);
    if (!o) return Reply::fail("no object " + a[0]);
    auto* control = o->getComponent<engine::Selectable>();
    if (!control) return Reply::fail(a[0] + " is not a control");
    auto* ui = e.system<engine::UiSystem>();
    if (!ui) return Reply::fail("no interface in this run");
    const engine::Panel* panel = engine::Panel::of(*o);
    if (!o->activeInHierarchy() || !control->enabled() || (panel && !panel->isShown()))
      return Reply::fail(a[0] + " is hidden");
    const glm::vec2 centre = control->rectTransform().canvasRect().center();
    const engine::UiSystem::Hit hit = engine::UiSystem::hitTest(e, centre);
    if (hit.control != control) {
      if (!hit.catcher) return Reply::fail(a[0] + " is hidden");
      return Reply::fail(a[0] + " is covered by " + hit.catcher->name());
    }
    if (!control->canReceive()) return Reply::fail(a[0] + " is not interactable");
    ui->pointerDown(e, kTapPointer, centre);
    ui->pointerUp(e, kTapPointer, centre);
    return Reply::none();
  });

  console.add("ui", "ui", [&e](const Console::Args& a) {
    if (!a.empty()) return Reply{{}, true};
    Reply r;
    for (const engine::UiNode& n : engine::collectUi(e)) r.lines.push_back(describe(n));
    return r;
  });
}

} // namespace app
