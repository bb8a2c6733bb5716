#pragma once
// Moves engine::Input on to the next frame at the start of every frame. The
// first system the app adds, so every other system and behaviour sees the
// same frame's input.
#include "engine/core/System.h"

namespace engine {

class InputSystem : public System {
public:
  void beginFrame(Engine& engine) override;
};

} // namespace engine
