#include "engine/ui/Selectable.h"

#include "engine/ui/Panel.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform& Selectable::rectTransform() const { return ensureRect(gameObject()); }

bool Selectable::canReceive() const {
  if (!interactable || !isActiveAndEnabled()) return false;
  const Panel* p = Panel::of(gameObject());
  return !p || p->isShown();
}

void Selectable::awake() { ensureRect(gameObject()); }

} // namespace engine
