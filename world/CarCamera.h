#pragma once
// The player car's set-up and the camera views: activates the car the level
// chose, hands it to the chase camera and the level controller, puts it on
// the level's start spot, starts its engine after 0.2 s (and with it the
// player recording), stops the menu music and mutes the car when sound
// effects are off. The view buttons switch between in-car, top and chase
// views. It sits on the camera object tagged "MainCamera", beside PlayArea.
#include "engine/core/Behaviour.h"
#include "state/Attempt.h"

#include <glm/glm.hpp>

#include <optional>
#include <vector>

namespace engine {
class Image;
class Transform;
} // namespace engine

namespace vehicle {
class ChaseCamera;
}

class CarCamera : public engine::Behaviour {
public:
  /// The chosen car, set at start.
  engine::Transform* car = nullptr;
  /// Every player car model, indexed by the catalogue's car index ("My_Car").
  std::vector<engine::Transform*> ALL_Cars;
  /// The attempt the scene was built for: which car drives, and the sub-mode's car scale.
  state::Attempt attempt;
  /// The view buttons' images; the chosen one is tinted light green.
  std::vector<engine::Image*> CameraImg;

  /// View values with a fixed meaning; any other is a chase view angle.
  static constexpr int kInCarView = 40;
  static constexpr int kTopView = 360;
  /// How high over the car the top view stands (m): high enough that a bay beside the
  /// car in the aisle shows whole, above and below it on the screen (about 7 m each side).
  static constexpr float kTopViewHeight = 13.5f;
  /// How far the chase views look down (degrees). Low enough that what lies ahead of the car shows
  /// in the middle of the screen, under the clock and star cards at its top, with the car below it
  /// between the thumbs' controls.
  static constexpr float kChasePitch = 14.0f;
  /// The button shown as chosen when the level starts.
  static constexpr int kStartButton = 4;

  void awake() override;
  void start() override;

  void ChangeCameraColor(int No);
  void ChangeCameraAngle(int CameraAngle);
  /// Starts the engine 0.2 s after the level starts; start and stop it by name.
  engine::Sequence StartEngine();
  void CheckSound();
  /// Puts the car on the level's start spot (SetPosition).
  void SetPosition();

  struct StartSpot {
    glm::vec3 position;
    float yaw;
  };
  /// The start spot of a mode and level, or nothing outside 1..3 / 1..10.
  static std::optional<StartSpot> startSpot(int mode, int level);

  static void registerBindings();

  /// The car "My_Car" names (the first model when it names none the course holds).
  engine::Transform* chosenCar() const;

private:
  vehicle::ChaseCamera* chase() const;
  /// Height of the fixed floor within a metre above or below the spot, if any.
  std::optional<float> floorUnder(glm::vec3 spot) const;
  /// Height of the car's origin above the floor when it rests on its wheels.
  float restHeight() const;
};
