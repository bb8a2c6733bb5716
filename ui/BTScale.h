#pragma once
// Sizes a widget in proportion to a reference panel, keeping its shape: a
// layout made for the 1032 x 600 reference keeps its look on other screens.
#include "engine/core/Behaviour.h"

namespace engine {
class RectTransform;
}

class BTScale : public engine::Behaviour {
public:
  /// The reference panel whose size drives the widget.
  engine::RectTransform* parentsize = nullptr;
  /// The widget's size on the reference layout.
  float realwidth = 0.0f;
  float realheight = 0.0f;

  void update() override;
};
