#pragma once
// An on-screen control that reports, each frame, whether it is being held:
// pedals, steering arrows, and the pictures that squash while pressed.
// Any pointer held on it counts, and so does a hold by code (a keyboard
// stand-in for the on-screen control).
#include "engine/ui/Selectable.h"

namespace engine {

class HoldButton : public Selectable {
public:
  /// True while a pointer is held on it or code holds it, and it can receive input.
  bool isPressed() const;
  /// Holds or releases the control from code (keyboard stand-ins, tests).
  void setHeldByCode(bool held) { m_codeHeld = held; }
  bool heldByCode() const { return m_codeHeld; }

private:
  bool m_codeHeld = false;
};

} // namespace engine
