#pragma once
// On the camera: fades every object with a renderer that stands on the line
// of sight within DistanceToPlayer in front of the camera, except the
// player's car (tagged "Player") and anything on it, and anything the active
// camera cuts away.
#include "engine/core/Behaviour.h"

class ClearSight : public engine::Behaviour {
public:
  float DistanceToPlayer = 5.0f;

  void update() override;
};
