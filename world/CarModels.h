#pragma once
// The cars of the course, built from meshes: three player car models (each
// with its own silhouette, colour and tuning) and the traffic car in a few
// colours. Each model gets its physics through the vehicle package's car
// builder, and visible wheels that follow the physics wheels.
#include "state/GameConstants.h"
#include "vehicle/CarBuilder.h"
#include "vehicle/CarSettings.h"

#include <array>

#include <vector>

namespace engine {
class GameObject;
class Material;
} // namespace engine

class WheelAlignment;

namespace world {

/// Number of player car models (the catalogue's car index 0..2).
inline constexpr int kPlayerCarModels = state::kPlayerCars;
/// Number of traffic car colours.
inline constexpr int kTrafficColours = 4;

struct CarModel {
  vehicle::CarParts parts;
  std::array<WheelAlignment*, 4> visibleWheels{};
};

/// Tuning of player car model 0..2 (out of range: model 0).
vehicle::CarSettings playerCarSettings(int model);
/// Where the driver's eyes are in player car model 0..2 (the car's frame, m), for the in-car view.
glm::vec3 driverEye(int model);

/// What the in-car view is built from: the cabin of player car model 0..2 (car frame, m).
struct CabinShape {
  glm::vec4 paint{1.0f};
  float width = 1.7f, length = 3.9f; ///< the body
  float belt = 0.9f;                 ///< top of the body: bonnet and door tops
  float roof = 1.4f;                 ///< underside of the roof
  float cabinWidth = 1.5f;
  float screenTopZ = 0.6f;  ///< the windscreen's top edge, at the front of the roof
  float screenBaseZ = 1.1f; ///< its foot on the bonnet
  glm::vec3 eye{0.0f};
};
CabinShape cabinShape(int model);
/// Tuning of a traffic car.
vehicle::CarSettings trafficCarSettings();

/// Turns `car` (already placed) into player car model 0..2: body meshes, physics with its controller, wheels.
CarModel buildPlayerCar(engine::GameObject& car, int model);
/// Dresses `car` as player car model 0..2 seen through: its body and wheels in see-through copies of the
/// model's materials, with no physics, no collider and no shadow (a ghost that nothing can touch).
/// Returns the materials, whose alpha is the ghost's opacity.
std::vector<engine::Material*> buildGhostCar(engine::GameObject& car, int model);
/// Turns `car` into a traffic car of colour 0..kTrafficColours-1: meshes, physics without controller, wheels.
CarModel buildTrafficCar(engine::GameObject& car, int colour);

} // namespace world
