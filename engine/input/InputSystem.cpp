#include "engine/input/InputSystem.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/Window.h"

namespace engine {

void InputSystem::beginFrame(Engine& engine) {
  if (m_window) {
    const WindowEvents events = m_window->pollEvents();
    if (events.quit) engine.quit();
    // Keys held while the window loses focus would otherwise stay held for ever.
    if (events.focusLost || (events.paused && *events.paused)) Input::reset();
    if (events.paused) engine.setApplicationPaused(*events.paused);
  }
  Input::newFrame(engine.time().unscaledDeltaTime());
}

} // namespace engine
