/*
 * Gets the layout rectangle through ensureRect, both on waking and on request.
 */
#include "engine/ui/Graphic.h"

#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform& Graphic::rectTransform() const { return ensureRect(gameObject()); }

void Graphic::awake() { ensureRect(gameObject()); }

} // namespace engine
