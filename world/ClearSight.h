#pragma once
// On the camera: fades every object with a renderer that stands on the line
// of sight within DistanceToPlayer in front of the camera.
#include "engine/core/Behaviour.h"

class ClearSight : public engine::Behaviour {
public:
  float DistanceToPlayer = 5.0f;

  void update() override;
};
