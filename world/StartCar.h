#pragma once
// A start trigger on the road: when the player car drives into it, the
// traffic car it is given is launched and its first stuck check begins.
#include "engine/core/Behaviour.h"

class AICarDriving;

class StartCar : public engine::Behaviour {
public:
  AICarDriving* AICar = nullptr;

  void onTriggerEnter(const engine::ContactInfo& other) override;
};
