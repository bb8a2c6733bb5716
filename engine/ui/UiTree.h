#pragma once
// The visible interface in drawing order: root panels by sortOrder (ties in
// creation order), inside each root every shown object depth first in
// hierarchy order, so later siblings draw on top. Hit testing walks the same
// list backwards. Only a root panel's sortOrder counts; nested panels draw
// in their place in the hierarchy.
#include "engine/ui/RectTransform.h"

#include <vector>

namespace engine {

class Engine;
class GameObject;
class Panel;

struct UiNode {
  GameObject* object = nullptr;
  Panel* panel = nullptr;  ///< the panel holding it (itself or an ancestor's)
  Rect canvasRect;         ///< as drawn, canvas units
  glm::vec2 size{0.0f};    ///< own size before any scale (what pictures are painted at), canvas units
  Rect clip;               ///< the masks' intersection, canvas units (only when clipped)
  bool clipped = false;
  float alpha = 1.0f;      ///< effective group alpha
  int depth = 0;           ///< nesting below its root panel's object
};

/// Every object under a shown panel, active in the hierarchy, in drawing order.
std::vector<UiNode> collectUi(const Engine& engine);

} // namespace engine
