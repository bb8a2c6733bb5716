#include "ui/BTScale.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

void BTScale::update() {
  if (!parentsize) return;
  const engine::Rect r = parentsize->rect();
  // The axis with less room decides, so the widget's proportions never change.
  const float f = std::min(r.width / engine::Canvas::kReferenceWidth, r.height / engine::Canvas::kReferenceHeight);
  engine::ensureRect(gameObject()).setSizeDelta({f * realwidth, f * realheight});
}
