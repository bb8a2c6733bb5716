#pragma once
// Shrinks a panel to the screen's safe area (what notches, rounded corners
// and system bars leave), again whenever the safe area changes.
#include "engine/core/Behaviour.h"
#include "engine/device/Screen.h"

namespace engine {
class RectTransform;
}

class ScreenSafeArea : public engine::Behaviour {
public:
  /// The safe area last applied; all zero until the first application.
  engine::SafeArea lastSafeArea{};
  /// The rectangle whose width converts pixels to interface units (the object's own).
  engine::RectTransform* parentRectTransform = nullptr;

  void start() override;
  void update() override;

private:
  void applySafeArea();
};
