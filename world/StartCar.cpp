#include "world/StartCar.h"

#include "engine/physics/ContactInfo.h"
#include "world/AICarDriving.h"

void StartCar::onTriggerEnter(const engine::ContactInfo& other) {
  // Every entry launches again and starts another check; nothing else is tested.
  if (other.tag != "Player" || !AICar) return;
  AICar->IsRunnable = true;
  AICar->startAccidentCheck();
}
