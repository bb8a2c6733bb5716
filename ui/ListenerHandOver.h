#pragma once
// The audio listener's hand-over between the sound keeper on "ForSound" and
// the course camera: exactly one listener at any time. Without "ForSound"
// both do nothing (the scene keeps whatever listener it has).
namespace engine {
class Engine;
class GameObject;
}

/// At the start of a level: the listener leaves "ForSound" and goes to the camera's object.
void moveListenerToCamera(engine::Engine& engine, engine::GameObject& camera);
/// When leaving the course: the listener leaves the camera's object and goes back to "ForSound".
void moveListenerBack(engine::Engine& engine, engine::GameObject* camera);
