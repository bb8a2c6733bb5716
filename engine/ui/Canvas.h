#pragma once
// The root of an interface: a panel whose rectangle covers the screen, scaled
// so that a layout made for the 1032 x 600 reference screen fits: one canvas
// unit is scaleFactor() pixels, where the factor is the smaller of the two
// axes' ratios, so the canvas is at least 1032 x 600 units and the extra room
// goes to the longer axis.
#include "engine/ui/Panel.h"

#include <glm/glm.hpp>

namespace engine {

class Canvas : public Panel {
public:
  static constexpr float kReferenceWidth = 1032.0f;
  static constexpr float kReferenceHeight = 600.0f;

  /// Pixels per canvas unit for the current screen.
  static float scaleFactor();
  /// The canvas's size in canvas units for the current screen.
  static glm::vec2 size();
  /// A point in screen pixels (origin top-left, y down, as input reports it) in canvas units.
  static glm::vec2 screenToCanvas(glm::vec2 pixelsFromTopLeft);
  /// A point in canvas units in screen pixels (origin top-left, y down).
  static glm::vec2 canvasToScreen(glm::vec2 canvasPoint);
};

} // namespace engine
