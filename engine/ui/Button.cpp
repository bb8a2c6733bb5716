/*
 * Keeps an ordered list of operations and runs them through the Registry when a press is released
 * over the button. pointerUp leads to click, which calls each binding that still has a target.
 * forgetTarget must run when a target's object goes away, since the bindings hold plain pointers.
 */
#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"

#include <algorithm>

namespace engine {

void Button::bind(Behaviour& target, std::string className, std::string operation, int argument) {
  m_bindings.clear();
  addBinding(target, std::move(className), std::move(operation), argument);
}

void Button::addBinding(Behaviour& target, std::string className, std::string operation, int argument) {
  m_bindings.push_back({&target, std::move(className), std::move(operation), argument});
}

void Button::unbind() { m_bindings.clear(); }

// The shared empty binding lets className() and operation() return references even when nothing is
// bound.
const Button::Binding& Button::first() const {
  static const Binding none;
  return m_bindings.empty() ? none : m_bindings.front();
}

bool Button::click() {
  const bool anyTarget = std::any_of(m_bindings.begin(), m_bindings.end(), [](const Binding& b) { return b.target; });
  if (!canReceive() || !anyTarget) return false;
  // Copy: an operation may rebind this button or load another scene.
  const std::vector<Binding> calls = m_bindings;
  bool allRan = true;
  for (const Binding& b : calls) {
    if (!b.target) continue;
    const Registry::Result r = Registry::instance().callOn(*b.target, b.className, b.operation, b.argument);
    // A failed operation is logged and the later ones still run, but the click is then neither
    // counted nor reported as done.
    if (!r.ok) {
      logWarn("button {}: {}", gameObject().name(), r.error);
      allRan = false;
    }
  }
  if (allRan) ++m_clicks;
  return allRan;
}

void Button::pointerUp(glm::vec2 canvasPoint, bool inside) {
  // Read before the base class handles the release, which may change the held state.
  const bool wasHeld = pointerHeld();
  Selectable::pointerUp(canvasPoint, inside);
  // A press that slides off the button and lifts elsewhere is not a click.
  if (wasHeld && inside) click();
}

void Button::forgetTarget(const GameObject& dying) {
  for (Binding& b : m_bindings)
    if (b.target && &b.target->gameObject() == &dying) b.target = nullptr;
}

} // namespace engine
