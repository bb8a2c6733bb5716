#pragma once
// A layout rectangle of the interface, placed relative to its parent's
// rectangle. Units are canvas units (the 1032 x 600 reference layout, scaled
// to the screen by the Canvas); y grows upwards, (0,0) is the canvas's
// bottom-left corner.
//
//  - anchorMin/anchorMax: fractions of the parent's rectangle the edges hang on;
//  - offsetMin/offsetMax: distance of the lower-left / upper-right edges from
//    their anchors;
//  - sizeDelta: size beyond the anchors' span (offsetMax - offsetMin), which is
//    the plain width and height when both anchors meet in one point;
//  - anchoredPosition: the pivot's distance from the anchor reference point;
//  - pivot: the point (fraction of the own rectangle) that scaling and
//    anchoredPosition refer to.
// The object's Transform local scale (x, y) scales the rectangle and its
// children about the pivot; the other Transform values are ignored here.
#include "engine/core/Component.h"

#include <glm/glm.hpp>

namespace engine {

/// An axis-aligned rectangle: lower-left corner and size.
struct Rect {
  float x = 0, y = 0, width = 0, height = 0;

  float xMin() const { return x; }
  float yMin() const { return y; }
  float xMax() const { return x + width; }
  float yMax() const { return y + height; }
  glm::vec2 min() const { return {x, y}; }
  glm::vec2 max() const { return {x + width, y + height}; }
  glm::vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  /// True when p lies inside (edges included).
  bool contains(glm::vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
  bool operator==(const Rect&) const = default;
};

class RectTransform : public Component {
public:
  RectTransform() = default;

  glm::vec2 anchorMin() const { return m_anchorMin; }
  glm::vec2 anchorMax() const { return m_anchorMax; }
  /// Sets where the lower-left edge hangs on the parent (fractions 0..1).
  void setAnchorMin(glm::vec2 a) { m_anchorMin = a; }
  /// Sets where the upper-right edge hangs on the parent (fractions 0..1).
  void setAnchorMax(glm::vec2 a) { m_anchorMax = a; }
  /// Both anchors at once.
  void setAnchors(glm::vec2 min, glm::vec2 max) { m_anchorMin = min; m_anchorMax = max; }

  glm::vec2 pivot() const { return m_pivot; }
  /// Moves the pivot; the anchored position stays, so the rectangle moves.
  void setPivot(glm::vec2 p) { m_pivot = p; }

  glm::vec2 sizeDelta() const { return m_sizeDelta; }
  /// Size beyond the anchors' span (width and height when the anchors meet).
  void setSizeDelta(glm::vec2 s) { m_sizeDelta = s; }
  glm::vec2 anchoredPosition() const { return m_anchoredPosition; }
  /// The pivot's offset from the anchors' reference point.
  void setAnchoredPosition(glm::vec2 p) { m_anchoredPosition = p; }

  /// Lower-left edge's distance from its anchor.
  glm::vec2 offsetMin() const { return m_anchoredPosition - m_sizeDelta * m_pivot; }
  /// Upper-right edge's distance from its anchor.
  glm::vec2 offsetMax() const { return m_anchoredPosition + m_sizeDelta * (glm::vec2(1.0f) - m_pivot); }
  /// Moves the lower-left edge only (the upper-right edge stays).
  void setOffsetMin(glm::vec2 v);
  /// Moves the upper-right edge only (the lower-left edge stays).
  void setOffsetMax(glm::vec2 v);

  /// Convenience: anchors and pivot at one point, with a size and a position.
  void place(glm::vec2 anchor, glm::vec2 size, glm::vec2 position = {0, 0}, glm::vec2 pivot = {0.5f, 0.5f});
  /// Convenience: stretched over the whole parent, edges inset by `inset`.
  void stretch(float inset = 0.0f);

  /// The own rectangle in local units, relative to the pivot (like a Unity rect):
  /// x = -pivot.x * width. Scale is not applied.
  Rect rect() const;
  /// The rectangle as drawn, in canvas units, with every scale on the way applied.
  Rect canvasRect() const;
  /// The rectangle as drawn, in screen pixels from the screen's bottom-left corner.
  Rect screenRect() const;
  /// The enclosing RectTransform (on the nearest ancestor object), or null.
  RectTransform* parentRect() const;

  /// Group transparency of this subtree, multiplied with the ancestors' (0..1).
  float alpha() const { return m_alpha; }
  /// Sets the group transparency (clamped to 0..1); clips animate it.
  void setAlpha(float a);
  /// This alpha times every ancestor's, times every enclosing panel's.
  float effectiveAlpha() const;

  /// Scale and translation mapping this rectangle's local units to canvas units.
  struct Frame {
    glm::vec2 scale{1.0f};
    glm::vec2 origin{0.0f}; // the pivot, in canvas units
  };
  /// This rectangle's local-to-canvas mapping.
  Frame frame() const;

  /// Own rectangle and mapping, given the parent's (walkers pass them down
  /// instead of climbing to the root for every node).
  struct Placement {
    Rect rect;   ///< local units, relative to the pivot
    Frame frame;
    /// The rectangle as drawn, canvas units.
    Rect canvasRect() const;
  };
  Placement placeIn(const Rect& parentRect, const Frame& parentFrame) const;
  /// The placement of a root: the whole canvas.
  static Placement canvasPlacement();
  /// This rectangle's placement, computed from the root down.
  Placement placement() const;

private:
  glm::vec2 m_anchorMin{0.5f};
  glm::vec2 m_anchorMax{0.5f};
  glm::vec2 m_pivot{0.5f};
  glm::vec2 m_sizeDelta{100.0f, 100.0f};
  glm::vec2 m_anchoredPosition{0.0f};
  float m_alpha = 1.0f;
};

/// The object's RectTransform, added (centred, 100 x 100) when it has none.
RectTransform& ensureRect(GameObject& object);

} // namespace engine
