#pragma once
namespace engine {
class Engine;
}

namespace menu {
/// Builds the scene "ChooseMode", the first scene the game opens. Its first
/// two objects are the persistent "GogleAds" and "ForSound", so their
/// creation steps run before any other object's.
void buildChooseModeScene(engine::Engine& engine);
} // namespace menu
