#pragma once
// The in-car view: a camera among the car's descendants, switched off until
// the course's view buttons ask for it (the chase camera's own camera is
// switched off meanwhile). Our cars are solid low-poly models without an
// interior, so the eye sits just in front of the windscreen, over the bonnet:
// the driver's view of the road without looking through the cabin's walls.
#include <glm/glm.hpp>

namespace engine {
class Camera;
class GameObject;
} // namespace engine

namespace vehicle {

inline constexpr const char* kInCarCameraName = "InCarCamera";

/// Adds the in-car camera to `car` at `eye` (the car's frame, m), looking ahead and a little down; disabled.
/// The default suits cars 1.2 to 1.7 m tall with the windscreen's foot about 1.1 m ahead of the centre.
engine::Camera& addInCarCamera(engine::GameObject& car, glm::vec3 eye = {0.0f, 1.25f, 1.2f});

} // namespace vehicle
