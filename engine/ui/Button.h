#pragma once
// A button that, when clicked (pressed and released over it), runs one button
// operation of a controller through the operation registry, with the
// button's fixed integer argument: the same way in as the console's `op`.
#include "engine/ui/Selectable.h"

#include <string>

namespace engine {

class Button : public Selectable {
public:
  /// Binds the click to `className.operation` on the given controller, with a fixed argument.
  void bind(Behaviour& target, std::string className, std::string operation, int argument = 0);
  /// Clears the binding (the button then does nothing).
  void unbind();

  /// Runs the bound operation if the button can receive clicks; returns whether it ran.
  bool click();

  Behaviour* target() const { return m_target; }
  const std::string& className() const { return m_className; }
  const std::string& operation() const { return m_operation; }
  int argument() const { return m_argument; }
  /// Clicks that ran an operation since creation (tests and the console read it).
  int clickCount() const { return m_clicks; }

  void pointerUp(glm::vec2 canvasPoint, bool inside) override;
  /// Drops the target when its object goes away (called by the interface system).
  void forgetTarget(const GameObject& dying);

private:
  Behaviour* m_target = nullptr;
  std::string m_className;
  std::string m_operation;
  int m_argument = 0;
  int m_clicks = 0;
};

} // namespace engine
