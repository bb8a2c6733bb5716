#pragma once
// A button that, when clicked (pressed and released over it), runs a button
// operation of a controller through the operation registry, with the
// button's fixed integer argument: the same way in as the console's `op`.
// A button may run more than one operation, in the order they were bound
// (a camera-view button marks itself and switches the view).
#include "engine/ui/Selectable.h"

#include <string>
#include <vector>

namespace engine {

class Button : public Selectable {
public:
  /// One operation a click runs.
  struct Binding {
    Behaviour* target = nullptr;
    std::string className;
    std::string operation;
    int argument = 0;
  };

  /// Binds the click to `className.operation` on the given controller, with a fixed argument
  /// (replacing every earlier binding).
  void bind(Behaviour& target, std::string className, std::string operation, int argument = 0);
  /// Adds one more operation the click runs, after those bound already.
  void addBinding(Behaviour& target, std::string className, std::string operation, int argument = 0);
  /// Clears the bindings (the button then does nothing).
  void unbind();

  /// Runs the bound operations if the button can receive clicks; returns whether they all ran.
  bool click();

  /// The first binding's parts (empty when there is none).
  Behaviour* target() const { return m_bindings.empty() ? nullptr : m_bindings.front().target; }
  const std::string& className() const { return first().className; }
  const std::string& operation() const { return first().operation; }
  int argument() const { return first().argument; }
  const std::vector<Binding>& bindings() const { return m_bindings; }
  /// Clicks that ran an operation since creation (tests and the console read it).
  int clickCount() const { return m_clicks; }

  void pointerUp(glm::vec2 canvasPoint, bool inside) override;
  /// Drops the target when its object goes away (called by the interface system).
  void forgetTarget(const GameObject& dying);

private:
  const Binding& first() const;

  std::vector<Binding> m_bindings;
  int m_clicks = 0;
};

} // namespace engine
