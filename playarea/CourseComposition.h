#pragma once
// Wires the level's logic into a built course scene: the level controller, the
// car set-up and the guide arrow on the camera object, a rewind recorder on every player car
// model and on every traffic car (those of inactive course groups too), the
// contact handler on the chosen car, and the keyboard's gear shifts shown on
// the drive/reverse switch.
#include "state/Attempt.h"

#include <vector>

namespace engine {
class Engine;
class GameObject;
} // namespace engine

class PlayArea;
class CarCamera;
class CarCollision;

struct CourseLogic {
  PlayArea* playArea = nullptr;
  CarCamera* carCamera = nullptr;
  /// Null when the scene has no player car.
  CarCollision* carCollision = nullptr;
};

/// `camera` is the object tagged "MainCamera"; `cars` every player car model in catalogue order; `chosen` the one
/// driven; `attempt` the attempt the scene was built for, handed to the controller and the car set-up.
CourseLogic composeCourse(engine::Engine& engine, engine::GameObject& camera,
                          const std::vector<engine::GameObject*>& cars, engine::GameObject* chosen,
                          const state::Attempt& attempt);
