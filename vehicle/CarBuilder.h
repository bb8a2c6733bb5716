#pragma once
// One way to put a car's physics on a scene object: the rigid body, its box
// collider and four wheel children ("Wheel_FL", "Wheel_FR", "Wheel_RL",
// "Wheel_RR" in that order), and optionally the VehicleController.
#include "vehicle/CarSettings.h"

#include <array>

namespace engine {
class GameObject;
class RigidBody;
class BoxCollider;
class WheelCollider;
} // namespace engine

namespace vehicle {

class VehicleController;

struct CarParts {
  engine::RigidBody* body = nullptr;
  engine::BoxCollider* bodyCollider = nullptr;
  /// 0 front left, 1 front right, 2 rear left, 3 rear right.
  std::array<engine::WheelCollider*, 4> wheels{};
  /// Null when built without one (traffic cars drive their wheels themselves).
  VehicleController* controller = nullptr;
};

/// Names of the wheel children, in wheel order.
inline constexpr std::array<const char*, 4> kWheelNames{"Wheel_FL", "Wheel_FR", "Wheel_RL", "Wheel_RR"};

/// Adds the physics of a car to `car` (whose transform places it in the world);
/// with a controller, the skid marks its tyres leave too.
CarParts buildCar(engine::GameObject& car, const CarSettings& settings, bool withController = true);

/// Applies settings to wheels already built (geometry, spring, grip).
void configureWheels(const std::array<engine::WheelCollider*, 4>& wheels, const CarSettings& settings);

} // namespace vehicle
