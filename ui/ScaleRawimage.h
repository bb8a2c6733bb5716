#pragma once
// Squashes an on-screen pedal's picture while the pedal is held and lets it
// spring back when released. The pedal is the control on the same object or,
// for a picture hung on its pedal, on the parent.
#include "engine/core/Behaviour.h"

namespace engine {
class HoldButton;
}

class ScaleRawimage : public engine::Behaviour {
public:
  /// The squash state, 0.2 (held) .. 0.5 (released) between frames.
  float input = 0.5f;
  /// How fast input falls while held, per second.
  float sensitivity = 5.0f;
  /// How fast input rises after release, per second.
  float gravity = 2.0f;

  void start() override;
  void update() override;

  float baseScaleY() const { return scaleY; }

private:
  float scaleY = 0.5f;
  engine::HoldButton* UI = nullptr;
};
