#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"

namespace engine {

void Button::bind(Behaviour& target, std::string className, std::string operation, int argument) {
  m_target = &target;
  m_className = std::move(className);
  m_operation = std::move(operation);
  m_argument = argument;
}

void Button::unbind() {
  m_target = nullptr;
  m_className.clear();
  m_operation.clear();
  m_argument = 0;
}

bool Button::click() {
  if (!canReceive() || !m_target) return false;
  const Registry::Result r = Registry::instance().callOn(*m_target, m_className, m_operation, m_argument);
  if (!r.ok) {
    logWarn("button {}: {}", gameObject().name(), r.error);
    return false;
  }
  ++m_clicks;
  return true;
}

void Button::pointerUp(glm::vec2 canvasPoint, bool inside) {
  const bool wasHeld = pointerHeld();
  Selectable::pointerUp(canvasPoint, inside);
  // A press that slides off the button and lifts elsewhere is not a click.
  if (wasHeld && inside) click();
}

void Button::forgetTarget(const GameObject& dying) {
  if (m_target && &m_target->gameObject() == &dying) m_target = nullptr;
}

} // namespace engine
