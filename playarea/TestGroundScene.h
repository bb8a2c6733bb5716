#pragma once
namespace engine {
class Engine;
}

namespace play {
/// Builds the scene "TestGround": the flat test ground with the course's cars, camera and controls.
void buildTestGroundScene(engine::Engine& engine);
} // namespace play
