#pragma once
// Base of the controls a pointer can press (buttons, hold buttons, sliders).
// The interface system delivers presses to the topmost control under the
// pointer, on the topmost shown panel; a control that is not interactable
// swallows the press and does nothing.
#include "engine/core/Behaviour.h"

#include <glm/glm.hpp>

namespace engine {

class RectTransform;

class Selectable : public Behaviour {
public:
  /// Whether presses reach the control (a disabled control still blocks them).
  bool interactable = true;

  /// Pressed state as drawn: true while a pointer that went down on it is held.
  bool pointerHeld() const { return m_pointers > 0; }
  /// The layout rectangle on the same object.
  RectTransform& rectTransform() const;
  /// True when interactable, active and enabled, and its panel is shown.
  bool canReceive() const;

  // Pointer events, sent by the interface system (canvas units).
  /// A pointer went down on the control.
  virtual void pointerDown(glm::vec2 /*canvasPoint*/) { ++m_pointers; }
  /// A pointer held on the control moved.
  virtual void pointerDrag(glm::vec2 /*canvasPoint*/) {}
  /// A pointer that went down on the control was lifted; inside says whether over it.
  virtual void pointerUp(glm::vec2 /*canvasPoint*/, bool /*inside*/) {
    if (m_pointers > 0) --m_pointers;
  }
  /// All pointers were lost (panel hidden, object disabled).
  virtual void pointerCancel() { m_pointers = 0; }

  void awake() override;
  void onDisable() override { pointerCancel(); }
  /// Tells the interface system to let go of it (a control removed while a finger is on it).
  void onDestroy() override;

private:
  int m_pointers = 0;
};

} // namespace engine
