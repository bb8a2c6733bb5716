#pragma once
// "Show me" on the course: the pause panel's button that resumes and hands
// the car to the autopilot for the rest of the attempt, the "DEMO" badge of
// the in-play panel while it is a demo (and the win panel's note that a demo
// keeps nothing), and the planned route drawn as a thin line on the floor in
// the top view while the autopilot drives. When no way can be planned from
// where the car stands, a badge in the DEMO badge's place says so for a moment.
// When the player takes the car back, the DEMO badge goes and a notice in its
// place says for a moment that the car is theirs (and that the attempt, begun
// as a demo, still keeps nothing).
#include "engine/core/Behaviour.h"

#include <memory>

namespace engine {
class Engine;
class GameObject;
class Mesh;
} // namespace engine

namespace course {
struct Targets;
}

class CourseDemo : public engine::Behaviour {
public:
  /// The button's operation, after PlayArea.ResumeClick: the autopilot drives from here.
  void ShowMe();

  void start() override;
  void lateUpdate() override;
  static void registerBindings();

  /// The line's mesh for the route being driven (empty without one); rebuilt when the route changes.
  std::shared_ptr<const engine::Mesh> routeMesh() const { return m_mesh; }

private:
  void rebuildLine();
  static constexpr float kNoWayShown = 2.5f; // s the "no way from here" badge stays up
  static constexpr float kTakenOverShown = 3.0f; // s the "your car" notice stays up

  engine::GameObject* m_badge = nullptr;
  engine::GameObject* m_noWay = nullptr;
  float m_noWayLeft = 0.0f;
  bool m_handBackSeen = true; // the autopilot's last hand-back has been shown
  engine::GameObject* m_takenOverNote = nullptr;
  float m_takenOverLeft = 0.0f;
  bool m_wasDriving = false;
  bool m_takenOver = false; // the player took the car back during this demo
  engine::GameObject* m_winNote = nullptr;
  engine::GameObject* m_line = nullptr;
  std::shared_ptr<const engine::Mesh> m_mesh;
  int m_routeSeen = -1; // the autopilot's plan count the line was drawn for
};

namespace course {
/// Puts the "Show me" button in the pause panel's row (ResumeClick, then CourseDemo.ShowMe on the
/// level controller's object).
engine::GameObject& showMeButton(engine::Engine& e, engine::GameObject& row, const Targets& t);
} // namespace course
