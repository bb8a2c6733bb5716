#pragma once
// Something visible on a panel: a colour and whether it catches pointer
// presses (raycastTarget). A Graphic that catches a press but has no control
// on it or its ancestors swallows the press, so controls under a dialog's
// background cannot be clicked through it.
#include "engine/core/Behaviour.h"

#include <glm/glm.hpp>

namespace engine {

class RectTransform;

class Graphic : public Behaviour {
public:
  /// Colour tint, RGBA 0..1 (white shows a picture as it is).
  glm::vec4 color{1.0f};
  /// Whether presses on it are caught.
  bool raycastTarget = true;

  /// The layout rectangle on the same object.
  RectTransform& rectTransform() const;
  void awake() override;
};

} // namespace engine
