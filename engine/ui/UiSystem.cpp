/*
 * Routes touches to controls and turns the interface into overlay quads. A press is hit-tested
 * against the collected nodes and the control found is captured under its pointer id; later moves
 * and the release go to that control wherever the pointer is. The captures are raw pointers shared
 * by the event methods, so they are erased when a control can no longer receive input or is
 * destroyed. Drawing uses its own walk of the tree in the late step.
 */
#include "engine/ui/UiSystem.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/OverlayBuilder.h"
#include "engine/ui/Selectable.h"

namespace engine {
namespace {

bool inside(const UiNode& n, glm::vec2 p) {
  if (!n.canvasRect.contains(p)) return false;
  return !n.clipped || n.clip.contains(p);
}

Selectable* controlOf(GameObject& o, const Panel* panel) {
  // The nearest control on the object or above it, within the same panel.
  for (Transform* t = &o.transform(); t; t = t->parent()) {
    GameObject& g = t->gameObject();
    if (auto* s = g.getComponent<Selectable>(); s && s->isActiveAndEnabled()) return s;
    // Tested after the control lookup, so a control on the panel's own object still counts while
    // one above the panel does not.
    if (g.getComponent<Panel>() == panel) break;
  }
  return nullptr;
}

} // namespace

UiSystem::UiSystem() : m_builder(std::make_unique<OverlayBuilder>()) {}
UiSystem::~UiSystem() = default;

UiSystem::Hit UiSystem::hitTest(const Engine& engine, glm::vec2 p) { return hitTest(collectUi(engine), p); }

UiSystem::Hit UiSystem::hitTest(const std::vector<UiNode>& nodes, glm::vec2 p) {
  // Backwards, because the node drawn last lies on top.
  for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
    GameObject& o = *it->object;
    const auto* sel = o.getComponent<Selectable>();
    const auto* g = o.getComponent<Graphic>();
    const bool catches = (sel && sel->isActiveAndEnabled()) || (g && g->isActiveAndEnabled() && g->raycastTarget);
    if (!catches || !inside(*it, p)) continue;
    if (it->panel && !it->panel->catchesInput()) continue; // closing: what it uncovers takes the press
    // The search ends here even without a control: a picture inside a button yields the button,
    // while a plain background yields null and swallows the press.
    return Hit{controlOf(o, it->panel), &o};
  }
  return {};
}

void UiSystem::pointerDown(const Engine& engine, int id, glm::vec2 p) { down(collectUi(engine), id, p); }

void UiSystem::down(const std::vector<UiNode>& nodes, int id, glm::vec2 p) {
  // A second press with an id still held first ends the old capture, or the earlier control's
  // pointer count would stay raised.
  pointerCancel(id);
  const Hit h = hitTest(nodes, p);
  // Nothing is captured for a non-interactable control, so later moves and the release of this id
  // do nothing.
  if (!h.control || !h.control->canReceive()) return;
  m_captures[id] = h.control;
  h.control->pointerDown(p);
}

void UiSystem::pointerMove(int id, glm::vec2 p) {
  auto it = m_captures.find(id);
  if (it != m_captures.end()) it->second->pointerDrag(p);
}

void UiSystem::pointerUp(const Engine& engine, int id, glm::vec2 p) {
  if (m_captures.count(id)) up(collectUi(engine), id, p);
}

void UiSystem::up(const std::vector<UiNode>& nodes, int id, glm::vec2 p) {
  auto it = m_captures.find(id);
  if (it == m_captures.end()) return;
  Selectable* s = it->second;
  // Erased before the control is called, since its handler may itself change m_captures and
  // invalidate the iterator.
  m_captures.erase(it);
  // A release counts as "on it" only where a press would reach it now.
  s->pointerUp(p, hitTest(nodes, p).control == s);
}

void UiSystem::pointerCancel(int id) {
  auto it = m_captures.find(id);
  if (it == m_captures.end()) return;
  Selectable* s = it->second;
  m_captures.erase(it);
  // Ends this one pointer as a release off the control; the control's own pointerCancel would also
  // clear other pointers holding it.
  s->pointerUp({-1e9f, -1e9f}, false);
}

void UiSystem::forgetControl(const Selectable& control) {
  for (auto it = m_captures.begin(); it != m_captures.end();) {
    if (it->second == &control) it = m_captures.erase(it);
    else ++it;
  }
}

void UiSystem::dropUnreachableCaptures() {
  for (auto it = m_captures.begin(); it != m_captures.end();) {
    if (!it->second->canReceive()) {
      // This zeroes the control's whole count; any other pointer on it fails the same test and is
      // erased by this loop too.
      it->second->pointerCancel();
      it = m_captures.erase(it);
    } else {
      ++it;
    }
  }
}

void UiSystem::beginFrame(Engine& engine) {
  dropUnreachableCaptures();
  const float k = Canvas::scaleFactor();
  std::vector<UiNode> nodes;
  bool collected = false;
  // One walk of the tree for all of this frame's presses and releases.
  const auto tree = [&]() -> const std::vector<UiNode>& {
    if (!collected) nodes = collectUi(engine);
    collected = true;
    return nodes;
  };
  for (const Touch& t : Input::touches()) {
    // Touches are in pixels from the bottom-left, like the canvas.
    const glm::vec2 p = t.position / k;
    switch (t.phase) {
    case TouchPhase::Began: down(tree(), t.fingerId, p); break;
    case TouchPhase::Moved: pointerMove(t.fingerId, p); break;
    case TouchPhase::Stationary: break;
    case TouchPhase::Ended:
      if (m_captures.count(t.fingerId)) {
        up(tree(), t.fingerId, p);
        collected = false; // a click may have opened or closed a panel
      }
      break;
    case TouchPhase::Canceled: pointerCancel(t.fingerId); break;
    }
  }
}

void UiSystem::lateUpdate(Engine& engine) {
  // Headless runs draw nothing: no quads, no painting.
  auto* render = engine.system<RenderSystem>();
  if (!render || !render->drawing()) return;
  buildOverlay(engine, render->overlay());
}

void UiSystem::buildOverlay(const Engine& engine, OverlayList& out) { m_builder->build(collectUi(engine), out); }

void UiSystem::objectDestroyed(Engine& engine, GameObject& object) {
  for (auto it = m_captures.begin(); it != m_captures.end();) {
    // Captured controls are dereferenced here, so one that no longer exists must already have been
    // removed through forgetControl.
    if (&it->second->gameObject() == &object) it = m_captures.erase(it);
    else ++it;
  }
  const long long frame = engine.time().frameCount();
  if (frame != m_liveButtonsFrame) {
    m_liveButtonsFrame = frame;
    m_liveButtons.clear();
    for (GameObject* o : engine.objects())
      if (!o->isDestroyed())
        for (Button* b : o->getComponents<Button>()) m_liveButtons.push_back(b);
  }
  for (Button* b : m_liveButtons) b->forgetTarget(object);
}

} // namespace engine
