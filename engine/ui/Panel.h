#pragma once
// A separately drawn layer of the interface: shown and clickable only while
// it is enabled and its object is active (and every enclosing panel is shown).
// Root panels (scene roots, usually canvases) draw in order of sortOrder,
// ties in creation order; a higher sortOrder draws on top and is hit-tested
// first. Inside a root, nested panels draw in hierarchy order.
// The object needs a RectTransform (added at creation if missing).
#include "engine/core/Behaviour.h"

#include <vector>

namespace engine {

class RectTransform;

class Panel : public Behaviour {
public:
  /// Draw order among root panels; higher is on top (ignored on nested panels).
  int sortOrder = 0;

  /// True when enabled, active in the hierarchy, and every enclosing panel is shown.
  bool isShown() const;
  /// A panel on its way out (its closing clip playing) still draws but catches no press,
  /// so a tap lands on what it uncovers. Showing the panel again ends it.
  void setClosing(bool closing) { m_closing = closing; }
  bool closing() const { return m_closing; }
  /// Shown and not closing, nor inside a closing panel: presses reach it.
  bool catchesInput() const;
  /// The layer's own transparency (0..1), multiplied into everything in it.
  float alpha() const { return m_alpha; }
  /// Sets the layer's transparency, clamped to 0..1.
  void setAlpha(float a);
  /// The panel's layout rectangle.
  RectTransform& rectTransform() const;
  /// The enclosing panel (on an ancestor object), or null for a root.
  Panel* parentPanel() const;
  /// The panel that holds this object (itself or the nearest ancestor's), or null.
  static Panel* of(const GameObject& object);

  void awake() override;
  void onEnable() override;
  void onDisable() override;
  ~Panel() override;

  /// Every panel that is enabled on an active object (any engine's), in the
  /// order they were enabled: the interface starts from these, not from every object.
  static const std::vector<Panel*>& enabledPanels();

private:
  float m_alpha = 1.0f;
  bool m_closing = false;
};

} // namespace engine
