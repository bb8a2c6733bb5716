#pragma once
// Debug drawing of a traffic route on its container: white lines joining the
// waypoints in order and a small sphere (radius 0.1) at every waypoint but the
// first. Hidden unless switched on (console: route on|off); no effect on play.
#include "engine/core/Component.h"

namespace engine {
class Engine;
class GameObject;
} // namespace engine

class RouteGizmo : public engine::Component {
public:
  /// Rebuilds the drawing from the container's active descendants.
  void DrawGizmo();
  void setShown(bool shown);
  bool shown() const { return m_shown; }
  /// Shows or hides the drawing of every route in the scene; returns how many routes there are.
  static int showAll(engine::Engine& engine, bool shown);

private:
  engine::GameObject* m_drawing = nullptr;
  bool m_shown = false;
};
