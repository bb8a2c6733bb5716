#pragma once
// Drives the car it sits on along a planned route, through the same controls
// a player has: pedals, steering and the drive/reverse switch, handed to the
// car's VehicleController as its input. It never moves the car itself. It
// stops behind a car in its way (a look ahead along its direction of travel)
// and plans again when it has been held up for a while, has drifted off the
// route, or arrives with goals still open.
//
// Plans are made on a worker thread while the car holds on its brakes, so no
// frame waits for one. Where frames are of a fixed length (headless runs and
// tests) the physics step after a plan was asked for waits for it, so what
// happens never depends on how fast the thread was. A plan that finds no way
// is tried again after growing pauses; after a few the car is handed back.
#include "autopilot/Goal.h"
#include "autopilot/GridBuilder.h"
#include "autopilot/PathTracker.h"
#include "autopilot/PlanJob.h"
#include "autopilot/RoutePlanner.h"
#include "engine/core/Behaviour.h"

#include <functional>
#include <future>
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

  /// Failed plans in a row before the car is handed back, and the pause before the second (doubling).
  static constexpr int kMaxFailedPlans = 4;
  static constexpr float kFirstRetryDelay = 0.5f;
  /// Plans in a row that brought the car no nearer (6 m driven or a goal met) before it is handed back.
  static constexpr int kMaxPlansWithoutProgress = 8;
  /// Seconds of waiting behind traffic, all told while the car got nowhere, before it is handed back.
  static constexpr float kMaxTrafficWait = 30.0f;

  /// Whether a physics step waits for the plan asked for in the step before (true: results that do
  /// not depend on the worker thread's speed, for fixed frames); false: the car holds until it comes.
  static void setWaitForPlans(bool wait);
  static bool waitsForPlans();

  ~Autopilot() override;

  void setCourse(Course course);
  /// Builds the grid now (and again after setCourse); planning builds it when missing.
  void rebuildGrid();
  /// Plans from where the car stands to the remaining goals, here and now; does not start driving.
  RoutePlan plan();
  /// Starts driving: asks for a plan (the car holds until it comes). False without a car.
  bool engage();
  void disengage();
  bool engaged() const { return m_engaged; }
  /// A plan is being made.
  bool planning() const { return m_job.valid(); }
  /// Waits for the plan being made, if any, and takes it; whether there is a route to drive.
  bool awaitPlan();

  const RoutePlan& route() const { return m_plan; }
  /// Index of the goal being driven to (goals().size() when all are met).
  int currentGoal() const;
  const std::vector<Goal>& goals() const { return m_course.goals; }
  const LayeredGrid* grid() const { return m_grid.get(); }
  /// Waiting behind traffic now.
  bool waiting() const { return m_waitFor > 0.0f; }
  /// Plans made (found or not).
  int replans() const { return m_replans; }
  /// Failed plans in a row now.
  int failedPlans() const { return m_failures; }
  /// The car was handed back because no way could be found; why.
  bool gaveUp() const { return m_gaveUp; }
  /// What the tracker asked for in the last physics step.
  const TrackerOutput& lastOutput() const { return m_last; }
  bool finished() const { return m_finished; }
  std::string lastFailure() const { return m_plan.ok ? std::string() : m_plan.reason; }
  /// Set on every new route (the view draws it).
  std::function<void(const RoutePlan&)> onRoute;
  /// Set when the car is handed back for want of a way, with the reason.
  std::function<void(const std::string&)> onGiveUp;

  void fixedUpdate() override;
  void onDisable() override;

private:
  vehicle::VehicleController* car();
  Pose rearPose();
  int firstOpenGoal() const;
  engine::GameObject* trafficAhead(int direction, float range);
  std::shared_ptr<PlanJob> makeJob();
  void requestPlan(const char* why, const engine::GameObject* roundThis = nullptr);
  void takePlan();
  void giveUp(const std::string& why);
  void holdCar(vehicle::VehicleController& c);
  void drive(vehicle::VehicleController& c, float dt);

  Course m_course;
  std::shared_ptr<const LayeredGrid> m_grid;
  CarShape m_shape;
  RoutePlan m_plan;
  PathTracker m_tracker;
  TrackerOutput m_last;
  std::future<PlanOutcome> m_job;
  int m_goalOffset = 0; // goals met before the route began
  bool m_engaged = false;
  bool m_finished = false;
  bool m_gaveUp = false;
  float m_waitFor = 0.0f;
  float m_stuckFor = 0.0f;
  float m_idleAtEnd = 0.0f;
  float m_retryIn = 0.0f; // s to the next try after a failed plan
  int m_replans = 0;
  int m_failures = 0;
  // Progress: where the car stood and how many goals were open when the last plans began.
  int m_plansWithoutProgress = 0;
  glm::vec2 m_progressFrom{0.0f};
  int m_progressGoal = 0;
  float m_trafficWait = 0.0f;
  glm::vec2 m_trafficFrom{0.0f};
  // The traffic car the route was planned round, and where it stood: passing it is not waiting for it.
  const engine::GameObject* m_roundThis = nullptr;
  glm::vec3 m_roundAt{0.0f};
  bool m_jobRoundsTraffic = false; // the plan being made goes round it, the route before it is kept
  bool m_held = false;
};

} // namespace autopilot
