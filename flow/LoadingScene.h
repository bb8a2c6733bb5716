#pragma once
namespace engine {
class Engine;
}

namespace flow {
/// Builds the scene "Loading".
void buildLoadingScene(engine::Engine& engine);
} // namespace flow
