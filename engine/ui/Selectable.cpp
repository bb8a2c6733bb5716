/*
 * Ties a control to its rectangle, its panel and the interface system, which holds raw pointers to
 * pressed controls and so must drop them on destruction.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/Engine.h"
#include "engine/ui/Panel.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine {

RectTransform& Selectable::rectTransform() const { return ensureRect(gameObject()); }

bool Selectable::canReceive() const {
  if (!interactable || !isActiveAndEnabled()) return false;
  const Panel* p = Panel::of(gameObject());
  // Outside any panel, the control's own state decides alone.
  return !p || p->catchesInput();
}

void Selectable::awake() { ensureRect(gameObject()); }

void Selectable::onDestroy() {
  if (auto* ui = engine().system<UiSystem>()) ui->forgetControl(*this);
}

} // namespace engine
