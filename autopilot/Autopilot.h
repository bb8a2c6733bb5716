#pragma once
// Drives the car it sits on along a planned route, through the same controls
// a player has: pedals, steering and the drive/reverse switch, handed to the
// car's VehicleController as its input. It never moves the car itself. It
// stops behind a car in its way (a look ahead along its direction of travel)
// and plans again when it has been held up for a while, has drifted off the
// route, or arrives with goals still open.
#include "autopilot/Goal.h"
#include "autopilot/GridBuilder.h"
#include "autopilot/PathTracker.h"
#include "autopilot/RoutePlanner.h"
#include "engine/core/Behaviour.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class GameObject;
}
namespace vehicle {
class VehicleController;
}

namespace autopilot {

class Autopilot : public engine::Behaviour {
public:
  /// What the course asks: the goals in order and how to see the ground.
  struct Course {
    std::vector<Goal> goals;
    GridSpec grid;
    /// The first goal not yet met, as the game counts; empty: as the route says.
    std::function<int()> goalsDone;
    /// Whether something seen ahead is traffic to wait for; empty: objects tagged "AICar".
    std::function<bool(const engine::GameObject&)> isTraffic;
    /// While true the car is held on its brakes (the attempt is frozen); the route is planned again after.
    std::function<bool()> hold;
  };

  void setCourse(Course course);
  /// Builds the grid now (and again after setCourse); planning builds it when missing.
  void rebuildGrid();
  /// Plans from where the car stands to the remaining goals; does not start driving.
  RoutePlan plan();
  /// Starts driving (planning first), or stops and hands the controls back.
  bool engage();
  void disengage();
  bool engaged() const { return m_engaged; }

  const RoutePlan& route() const { return m_plan; }
  /// Index of the goal being driven to (goals().size() when all are met).
  int currentGoal() const;
  const std::vector<Goal>& goals() const { return m_course.goals; }
  const LayeredGrid* grid() const { return m_grid.get(); }
  /// Waiting behind traffic now.
  bool waiting() const { return m_waitFor > 0.0f; }
  int replans() const { return m_replans; }
  /// What the tracker asked for in the last physics step.
  const TrackerOutput& lastOutput() const { return m_last; }
  bool finished() const { return m_finished; }
  std::string lastFailure() const { return m_plan.ok ? std::string() : m_plan.reason; }
  /// Set on every new route (the view draws it).
  std::function<void(const RoutePlan&)> onRoute;

  void fixedUpdate() override;
  void onDisable() override;

private:
  vehicle::VehicleController* car();
  Pose rearPose();
  int firstOpenGoal() const;
  engine::GameObject* trafficAhead(int direction, float range);
  bool replan(const char* why);

  Course m_course;
  std::unique_ptr<LayeredGrid> m_grid;
  CarShape m_shape;
  RoutePlan m_plan;
  PathTracker m_tracker;
  TrackerOutput m_last;
  int m_goalOffset = 0; // goals met before the route began
  bool m_engaged = false;
  bool m_finished = false;
  float m_waitFor = 0.0f;
  float m_stuckFor = 0.0f;
  float m_idleAtEnd = 0.0f;
  int m_replans = 0;
  bool m_held = false;
};

} // namespace autopilot
