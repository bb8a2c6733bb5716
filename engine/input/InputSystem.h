#pragma once
// Moves engine::Input on to the next frame at the start of every frame. The
// first system the app adds, so every other system and behaviour sees the
// same frame's input. With a window it first pumps the window's events
// (SDL), turning a close into Engine::quit and focus changes into the
// application's pause.
#include "engine/core/System.h"

namespace engine {

class Window;

class InputSystem : public System {
public:
  /// Without a window only injected input arrives (headless, tests).
  explicit InputSystem(Window* window = nullptr) : m_window(window) {}
  void beginFrame(Engine& engine) override;

private:
  Window* m_window;
};

} // namespace engine
