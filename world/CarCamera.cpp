#include "world/CarCamera.h"

void CarCamera::awake() {}
void CarCamera::start() {}
void CarCamera::ChangeCameraColor(int) {}
void CarCamera::ChangeCameraAngle(int) {}
engine::Sequence CarCamera::StartEngine() { co_return; }
void CarCamera::CheckSound() {}
void CarCamera::SetPosition() {}
std::optional<CarCamera::StartSpot> CarCamera::startSpot(int, int) { return std::nullopt; }
vehicle::ChaseCamera* CarCamera::chase() const { return nullptr; }
