#pragma once
// The top view's way up: car-up (it turns with the car, the car across the
// screen) or north-up (the course's north at the top, as on the pause map),
// chosen with a small button shown only in the top view and kept
// ("TopViewNorthUp"). The button runs "TopViewHeading.Toggle".
#include "engine/core/Behaviour.h"

namespace engine {
class GameObject;
class Label;
} // namespace engine

class TopViewHeading : public engine::Behaviour {
public:
  engine::GameObject* button = nullptr;
  engine::Label* caption = nullptr;

  void update() override;
  /// Switches between car-up and north-up, and keeps the choice.
  void Toggle();
  /// The stored choice.
  bool northUp() const;

  static void registerBindings();
};
