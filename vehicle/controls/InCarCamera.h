#pragma once
// The in-car view: a camera at the driver's eyes among the car's descendants,
// switched off until the course's view buttons ask for it (the chase camera's
// own camera is switched off meanwhile).
#include <glm/glm.hpp>

namespace engine {
class Camera;
class GameObject;
} // namespace engine

namespace vehicle {

inline constexpr const char* kInCarCameraName = "InCarCamera";

/// Adds the in-car camera to `car` at `eye` (the car's frame, m), looking ahead and a little down; disabled.
engine::Camera& addInCarCamera(engine::GameObject& car, glm::vec3 eye = {-0.34f, 1.18f, -0.15f});

} // namespace vehicle
