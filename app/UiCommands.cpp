/*
 * Lets a script work the interface by object name and read back what is on screen. Commands that
 * press a control first ask whether a press on its centre would reach it, and answer with the
 * reason when it would not. A tap then goes straight to the interface system in canvas units,
 * while held and free touches are injected into the input state in pixels. Holding and releasing
 * share one table of held fingers, so a release finds the finger and the point its hold used. The
 * tree listing turns each collected node into one line of text.
 */
#include "app/UiCommands.h"

#include "app/Console.h"
#include "app/ConsoleNumbers.h"
#include "engine/core/Engine.h"
#include "engine/core/Registry.h"
#include "engine/device/Screen.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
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
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace app {
namespace {

// The console's own fingers, apart from the mouse and real touches.
constexpr int kTapPointer = -1000;
// Holds count upward from here, just past kMaxFinger, so a finger number given to `touch` can't
// collide with a held one.
constexpr int kFirstHoldFinger = 1000;

// Touch points within a few screens of the reference layout; fingers as SDL numbers them.
constexpr float kMaxTouchCoordinate = 100000.0f;
constexpr int kMaxFinger = 999;

// Reference-layout units (y up) to the pixels a finger reports.
glm::vec2 toPixels(glm::vec2 canvasPoint) { return canvasPoint * engine::Canvas::scaleFactor(); }

// Why a press on the control's centre would not reach it, or "" when it would.
std::string unreachable(engine::Engine& e, const std::string& name, engine::Selectable*& control) {
  // The checks run from the most basic to the most specific, so the answer names the first
  // obstacle. An empty answer guarantees that control is set; after a failure it may be null or
  // set, and callers must not use it.
  engine::GameObject* o = e.findIncludingInactive(name);
  if (!o) return "no object " + name;
  control = o->getComponent<engine::Selectable>();
  if (!control) return name + " is not a control";
  // Callers rely on this check: `tap` uses the UiSystem pointer without testing it again.
  if (!e.system<engine::UiSystem>()) return "no interface in this run";
  const engine::Panel* panel = engine::Panel::of(*o);
  if (!o->activeInHierarchy() || !control->enabled() || (panel && !panel->isShown())) return name + " is hidden";
  const glm::vec2 centre = control->rectTransform().canvasRect().center();
  const engine::UiSystem::Hit hit = engine::UiSystem::hitTest(e, centre);
  // The hit test decides, not the control's own state: if something else takes the point, its name
  // is reported, and if nothing does, the control counts as hidden.
  if (hit.control != control) return hit.catcher ? name + " is covered by " + hit.catcher->name() : name + " is hidden";
  if (!control->canReceive()) return name + " is not interactable";
  return {};
}

// Builds the line from left to right: two spaces of indent per level, name, tags, rectangle, then
// alpha if below 1. A plain button at depth 2 might read "    Play [button] 10,20 100x50".
std::string describe(const engine::UiNode& n) {
  const engine::GameObject& o = *n.object;
  std::string line(static_cast<size_t>(n.depth) * 2, ' ');
  line += o.name();
  if (o.getComponent<engine::Panel>()) line += " [panel]";
  if (const auto* b = o.getComponent<engine::Button>()) {
    std::string calls;
    // Bindings without a target are left out; the rest are joined with " + ". A button with none
    // left is shown as plain [button].
    for (const auto& c : b->bindings())
      if (c.target) calls += fmt::format("{}{}.{} {}", calls.empty() ? "" : " + ", c.className, c.operation, c.argument);
    line += calls.empty() ? " [button]" : " [button " + calls + "]";
    if (!b->interactable) line += " [not interactable]";
  } else if (const auto* s = o.getComponent<engine::Slider>()) {
    line += fmt::format(" [slider {}..{} = {}]", engine::formatFloat(s->minValue()), engine::formatFloat(s->maxValue()),
                        engine::formatFloat(s->value()));
  } else if (o.getComponent<engine::Selectable>()) {
    // The general tag comes last in the chain, so buttons and sliders get their own tag instead.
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
  // Rounded to whole units for reading, with halves going away from zero: 10.5 prints as 11. These
  // figures are too coarse to aim by; `where` gives the unrounded centre.
  line += fmt::format(" {},{} {}x{}", std::lround(r.x), std::lround(r.y), std::lround(r.width), std::lround(r.height));
  if (n.alpha < 1.0f) line += " alpha=" + engine::formatFloat(n.alpha);
  return line;
}

} // namespace

// The handlers keep a reference to the engine, so it must outlive the console. They return
// Reply{{}, true} when the words don't fit the command's form, and Reply::fail when the form is
// right but the request can't be carried out.
void addUiCommands(Console& console) {
  engine::Engine& e = console.engine();

  console.add("tap", "tap OBJECT", [&e](const Console::Args& a) {
    if (a.size() != 1) return Reply{{}, true};
    engine::Selectable* control = nullptr;
    if (const std::string why = unreachable(e, a[0], control); !why.empty()) return Reply::fail(why);
    const glm::vec2 centre = control->rectTransform().canvasRect().center();
    auto* ui = e.system<engine::UiSystem>();
    // Down and up come in the same call with no frame between them, so a tap can't stand in for a
    // control that must be kept pressed; that is what `hold` is for.
    ui->pointerDown(e, kTapPointer, centre);
    ui->pointerUp(e, kTapPointer, centre);
    return Reply::none();
  });

  // Where a finger must land to press a control: its centre in screen
  // pixels from the top-left corner, as a browser or a phone counts them.
  console.add("where", "where OBJECT", [&e](const Console::Args& a) {
    if (a.size() != 1) return Reply{{}, true};
    engine::Selectable* control = nullptr;
    // A covered or hidden control gives its reason instead of a position, so a printed point is
    // one where a press would have landed at that moment.
    if (const std::string why = unreachable(e, a[0], control); !why.empty()) return Reply::fail(why);
    const glm::vec2 at = toPixels(control->rectTransform().canvasRect().center());
    // Pixels from toPixels count up from the bottom, so y is turned over: in a window 600 high,
    // 150 from the bottom is printed as 450.
    return Reply::text(fmt::format("{}={},{}", a[0], engine::formatFloat(at.x),
                                   engine::formatFloat(static_cast<float>(engine::Screen::height()) - at.y)));
  });
  // A finger held on a control across frames (pedals, arrows), through the
  // input state like a real touch: it lands in the next frame.
  auto held = std::make_shared<std::map<std::string, std::pair<int, glm::vec2>>>();
  console.add("hold", "hold OBJECT", [&e, held](const Console::Args& a) {
    if (a.size() != 1) return Reply{{}, true};
    // A second hold would overwrite the table entry and lose the first finger's number, leaving
    // that finger down with no way to release it by name.
    if (held->count(a[0])) return Reply::fail(a[0] + " is held already");
    engine::Selectable* control = nullptr;
    if (const std::string why = unreachable(e, a[0], control); !why.empty()) return Reply::fail(why);
    int finger = kFirstHoldFinger;
    // Takes one more than the highest finger in use: with 1000 and 1002 held the next is 1003, and
    // with none held it is 1000. No two holds share a finger.
    for (const auto& [name, f] : *held) finger = std::max(finger, f.first + 1);
    const glm::vec2 at = toPixels(control->rectTransform().canvasRect().center());
    (*held)[a[0]] = {finger, at};
    engine::Input::injectTouchDown(finger, at);
    return Reply::none();
  });
  console.add("release", "release OBJECT", [held](const Console::Args& a) {
    if (a.size() != 1) return Reply{{}, true};
    auto it = held->find(a[0]);
    if (it == held->end()) return Reply::fail(a[0] + " is not held");
    // Lifts at the point stored by `hold`, not at the control's present centre. The control isn't
    // looked up again, so a release still works after it has moved or been hidden.
    engine::Input::injectTouchUp(it->second.first, it->second.second);
    held->erase(it);
    return Reply::none();
  });
  console.add("touch", "touch down|move|up FINGER X Y", [](const Console::Args& a) {
    if (a.size() != 4) return Reply{{}, true};
    // The console's own fingers (taps, holds) lie above kMaxFinger and below 0.
    const auto finger = wholeInt(a[1], 0, kMaxFinger);
    if (!finger) return Reply::fail("finger: " + finger.error);
    const auto x = realFloat(a[2], -kMaxTouchCoordinate, kMaxTouchCoordinate);
    const auto y = realFloat(a[3], -kMaxTouchCoordinate, kMaxTouchCoordinate);
    if (!x) return Reply::fail(x.error);
    if (!y) return Reply::fail(y.error);
    const int f = *finger;
    // The range check above is in reference units; the scaling to pixels comes after it. Nothing
    // is recorded in the table of holds, so `release` can't end this touch and the script must
    // send its own `touch up`.
    const glm::vec2 at = toPixels({*x, *y});
    // The action word is examined last, so with a misspelt one a bad finger or coordinate is
    // reported first. Nothing has been injected by then.
    if (a[0] == "down") engine::Input::injectTouchDown(f, at);
    else if (a[0] == "move") engine::Input::injectTouchMove(f, at);
    else if (a[0] == "up") engine::Input::injectTouchUp(f, at);
    else return Reply{{}, true};
    return Reply::none();
  });

  console.add("ui", "ui", [&e](const Console::Args& a) {
    if (!a.empty()) return Reply{{}, true};
    Reply r;
    // Lines keep the order in which collectUi returns the nodes, and only the indent shows which
    // object lies under which, so sorting them would lose the tree.
    for (const engine::UiNode& n : engine::collectUi(e)) r.lines.push_back(describe(n));
    return r;
  });
}

} // namespace app
