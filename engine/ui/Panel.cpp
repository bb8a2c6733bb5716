/*
 * Tracks the enabled panels in one shared list and works out whether a panel is shown or takes
 * input by asking each enclosing panel in turn, so a hidden or closing ancestor affects everything
 * nested in it.
 */
#include "engine/ui/Panel.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
std::vector<Panel*>& registry() {
  static std::vector<Panel*> panels;
  return panels;
}
// Does nothing if the panel is absent, so the destructor can call it again after onDisable().
void forget(Panel* p) {
  auto& r = registry();
  r.erase(std::remove(r.begin(), r.end(), p), r.end());
}
} // namespace

bool Panel::isShown() const {
  if (!isActiveAndEnabled()) return false;
  const Panel* p = parentPanel();
  return !p || p->isShown();
}

// A closing panel can still be shown, but it and its nested panels stop taking input at once.
bool Panel::catchesInput() const {
  if (m_closing || !isActiveAndEnabled()) return false;
  const Panel* p = parentPanel();
  return !p || p->catchesInput();
}

void Panel::setAlpha(float a) { m_alpha = std::isnan(a) ? 0.0f : std::clamp(a, 0.0f, 1.0f); }

RectTransform& Panel::rectTransform() const { return ensureRect(gameObject()); }

// Starts at the parent object so that a panel never finds itself, which would make the checks
// above recurse forever.
Panel* Panel::parentPanel() const {
  Transform* t = gameObject().transform().parent();
  return t ? t->gameObject().getComponentInParent<Panel>() : nullptr;
}

Panel* Panel::of(const GameObject& object) { return object.getComponentInParent<Panel>(); }

void Panel::awake() { ensureRect(gameObject()); }
void Panel::onEnable() {
  // Enabling again cancels an earlier close.
  m_closing = false;
  registry().push_back(this);
}
void Panel::onDisable() { forget(this); }
Panel::~Panel() { forget(this); }
const std::vector<Panel*>& Panel::enabledPanels() { return registry(); }

} // namespace engine
