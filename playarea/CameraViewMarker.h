#pragma once
// Underlines the chosen camera-view button. The view buttons show the choice
// by their tint (set by the car camera); the bar under the chosen one says
// it by shape too, for players who cannot tell the colours apart.
#include "engine/core/Behaviour.h"

#include <vector>

namespace engine {
class Image;
class RectTransform;
} // namespace engine

class CameraViewMarker : public engine::Behaviour {
public:
  /// The view buttons' images, in order.
  std::vector<engine::Image*> buttons;
  /// The bar; it sits under the chosen button, or hides when none is tinted.
  engine::RectTransform* marker = nullptr;
  /// Distance of the bar's centre below a button's centre (reference units).
  float drop = 34.0f;

  void lateUpdate() override;
  /// The index of the tinted button (not white), or -1.
  int chosen() const;
};
