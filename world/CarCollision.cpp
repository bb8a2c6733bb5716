#include "world/CarCollision.h"

#include "engine/ui/Image.h"

void CarCollision::awake() {}
void CarCollision::update() {}
void CarCollision::onTriggerEnter(const engine::ContactInfo&) {}
void CarCollision::onCollisionEnter(const engine::ContactInfo&) {}
void CarCollision::GetHited(float) {}
float CarCollision::fillLevel() const { return FillBar ? FillBar->fillAmount() : 0.0f; }
bool CarCollision::headingAccepted(int, float) { return true; }
void CarCollision::showBar(bool) {}
void CarCollision::showImage(engine::Image*, bool) {}
