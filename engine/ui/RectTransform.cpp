/*
 * Computes where interface rectangles lie from anchors, pivot, size and position. Nothing is
 * cached: each query climbs to the outermost rectangle and places every level inside the one
 * above, so changes show at once but cost grows with depth. Each level yields an unscaled
 * rectangle around its pivot plus a frame mapping it to canvas units.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Panel.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// NaN is caught first because std::clamp would let it through, and it would then spoil every
// product of alphas.
float clamp01(float a) { return std::isnan(a) ? 0.0f : std::clamp(a, 0.0f, 1.0f); }

// Where this rectangle's lower-left corner and size lie in the parent's local units.
Rect placedInParent(const RectTransform& r, const Rect& parent) {
  const glm::vec2 psize{parent.width, parent.height};
  // The parent's minimum is usually not zero, as its rectangle is measured from its own pivot.
  // Anchors 0 and 1 with offsets 10 and -10 in a 1000 wide parent give a width of 980.
  const glm::vec2 lo = parent.min() + r.anchorMin() * psize + r.offsetMin();
  const glm::vec2 hi = parent.min() + r.anchorMax() * psize + r.offsetMax();
  return Rect{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

} // namespace

void RectTransform::setOffsetMin(glm::vec2 v) {
  // Size and position change together so the other edge stays. With size 100, pivot 0.5 and
  // position 0, moving the edge from -50 to -30 gives size 80 and position 10, and the upper edge
  // remains at 50.
  const glm::vec2 delta = v - offsetMin();
  m_sizeDelta -= delta;
  m_anchoredPosition += delta * (glm::vec2(1.0f) - m_pivot);
}

void RectTransform::setOffsetMax(glm::vec2 v) {
  const glm::vec2 delta = v - offsetMax();
  m_sizeDelta += delta;
  m_anchoredPosition += delta * m_pivot;
}

void RectTransform::place(glm::vec2 anchor, glm::vec2 size, glm::vec2 position, glm::vec2 pivot) {
  m_anchorMin = m_anchorMax = anchor;
  m_sizeDelta = size;
  m_anchoredPosition = position;
  m_pivot = pivot;
}

void RectTransform::stretch(float inset) {
  m_anchorMin = glm::vec2(0.0f);
  m_anchorMax = glm::vec2(1.0f);
  m_pivot = glm::vec2(0.5f);
  m_anchoredPosition = glm::vec2(0.0f);
  // Negative because the size is relative to the anchors' span: an inset of 10 gives -20, taken
  // evenly from both sides by the centred pivot.
  m_sizeDelta = glm::vec2(-2.0f * inset);
}

RectTransform::Placement RectTransform::placeIn(const Rect& parentRect, const Frame& parentFrame) const {
  const Rect placed = placedInParent(*this, parentRect);
  const glm::vec2 pivotInParent = placed.min() + m_pivot * glm::vec2(placed.width, placed.height);
  const glm::vec3 s = gameObject().transform().localScale();
  Placement p;
  p.rect = Rect{-m_pivot.x * placed.width, -m_pivot.y * placed.height, placed.width, placed.height};
  p.frame.scale = parentFrame.scale * glm::vec2(s.x, s.y);
  // Uses the parent's scale without this object's own, so scaling the object leaves its pivot in
  // place.
  p.frame.origin = parentFrame.origin + parentFrame.scale * pivotInParent;
  return p;
}

RectTransform::Placement RectTransform::canvasPlacement() {
  const glm::vec2 s = Canvas::size();
  Placement p;
  p.rect = Rect{0, 0, s.x, s.y};
  return p;
}

Rect RectTransform::Placement::canvasRect() const {
  const glm::vec2 a = frame.origin + frame.scale * rect.min();
  const glm::vec2 b = frame.origin + frame.scale * rect.max();
  // A negative scale swaps the corners, so they are sorted to keep width and height from going
  // negative.
  const glm::vec2 lo = glm::min(a, b);
  const glm::vec2 hi = glm::max(a, b);
  return Rect{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

RectTransform::Placement RectTransform::placement() const {
  if (const RectTransform* p = parentRect()) {
    const Placement pp = p->placement();
    return placeIn(pp.rect, pp.frame);
  }
  const Placement root = canvasPlacement();
  return placeIn(root.rect, root.frame);
}

Rect RectTransform::rect() const { return placement().rect; }

RectTransform::Frame RectTransform::frame() const { return placement().frame; }

Rect RectTransform::canvasRect() const { return placement().canvasRect(); }

Rect RectTransform::screenRect() const {
  const Rect c = canvasRect();
  const float k = Canvas::scaleFactor();
  return Rect{c.x * k, c.y * k, c.width * k, c.height * k};
}

RectTransform* RectTransform::parentRect() const {
  // Ancestors without a rectangle are skipped, so plain grouping objects do not affect layout.
  for (Transform* t = gameObject().transform().parent(); t; t = t->parent())
    if (auto* r = t->gameObject().getComponent<RectTransform>()) return r;
  return nullptr;
}

void RectTransform::setAlpha(float a) { m_alpha = clamp01(a); }

float RectTransform::effectiveAlpha() const {
  float a = 1.0f;
  // Starts at the object itself; an object with both a rectangle and a panel contributes both
  // alphas.
  for (const Transform* t = &gameObject().transform(); t; t = t->parent()) {
    const GameObject& o = t->gameObject();
    if (const auto* r = o.getComponent<RectTransform>()) a *= r->alpha();
    if (const auto* p = o.getComponent<Panel>()) a *= p->alpha();
  }
  return a;
}

RectTransform& ensureRect(GameObject& object) {
  if (auto* r = object.getComponent<RectTransform>()) return *r;
  return object.addComponent<RectTransform>();
}

} // namespace engine
