#pragma once
// The interface's part of the frame loop. At the start of a frame (after the
// input system) it hands this frame's touches and the mouse to the controls
// under them: the topmost control of the topmost shown panel; a picture that
// catches presses but is no control swallows them (a dialog's background).
// In the late step it turns the shown panels into overlay quads for the
// renderer (skipped when there is no renderer: headless runs).
#include "engine/core/System.h"
#include "engine/render/Overlay.h"
#include "engine/ui/UiTree.h"

#include <glm/glm.hpp>

#include <map>
#include <memory>
#include <string>

namespace engine {

class Selectable;
class OverlayBuilder;

class UiSystem : public System {
public:
  UiSystem();
  ~UiSystem() override;

  void beginFrame(Engine& engine) override;
  void lateUpdate(Engine& engine) override;
  void objectDestroyed(Engine& engine, GameObject& object) override;

  /// What a press at a canvas point lands on.
  struct Hit {
    Selectable* control = nullptr; ///< the control that gets it (may be non-interactable), or null
    GameObject* catcher = nullptr; ///< the object that caught it (control or swallowing picture), or null
  };
  static Hit hitTest(const Engine& engine, glm::vec2 canvasPoint);
  /// The same on an already collected tree (one walk serves every touch of a frame).
  static Hit hitTest(const std::vector<UiNode>& nodes, glm::vec2 canvasPoint);

  // Pointer events in canvas units; the frame feeds them from engine::Input,
  // the console's tap calls them directly.
  void pointerDown(const Engine& engine, int pointerId, glm::vec2 canvasPoint);
  void pointerMove(int pointerId, glm::vec2 canvasPoint);
  void pointerUp(const Engine& engine, int pointerId, glm::vec2 canvasPoint);
  void pointerCancel(int pointerId);
  /// Drops every pointer held on this control (it is going away).
  void forgetControl(const Selectable& control);
  /// Pointers currently held on a control.
  size_t heldPointers() const { return m_captures.size(); }

  /// Appends this frame's interface quads (drawable pixels, origin top-left).
  void buildOverlay(const Engine& engine, OverlayList& out);

private:
  void dropUnreachableCaptures();
  void down(const std::vector<UiNode>& nodes, int pointerId, glm::vec2 canvasPoint);
  void up(const std::vector<UiNode>& nodes, int pointerId, glm::vec2 canvasPoint);

  std::map<int, Selectable*> m_captures;
  // Buttons on objects that outlive this frame's batch of destroyed objects:
  // gathered once per batch, so a scene of N objects going away costs N, not N^2.
  std::vector<class Button*> m_liveButtons;
  long long m_liveButtonsFrame = -1;
  std::unique_ptr<OverlayBuilder> m_builder;
};

} // namespace engine
