/*
 * Joins pointer and code holds; neither counts while canReceive() is false.
 */
#include "engine/ui/HoldButton.h"

namespace engine {

bool HoldButton::isPressed() const { return canReceive() && (pointerHeld() || m_codeHeld); }

} // namespace engine
