/*
 * Drives a car along a planned route by handing its controller one driver input per physics step.
 * plan() turns the open goals and the car's pose into a route, replan() stores it and loads its
 * points into the tracker, and fixedUpdate() asks the tracker for pedals, steering and gear,
 * brakes instead for traffic, then looks for reasons to plan again. setCourse() comes before
 * engage(), because planning reads its goals and grid from the course.
 */
#include "autopilot/Autopilot.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/RigidBody.h"
#include "vehicle/VehicleController.h"

#include <algorithm>
#include <cmath>

namespace autopilot {
namespace {
constexpr float kWaitBeforeReplan = 3.0f; // s held up by traffic
constexpr float kStuckBeforeReplan = 4.0f; // s not moving while meaning to
constexpr float kOffLineAtStop = 0.12f;    // m beside the route where a stretch ends
constexpr float kOffHeadingAtStop = 0.08f; // radians off its heading there
} // namespace

void Autopilot::setCourse(Course course) {
  m_course = std::move(course);
  m_grid.reset();
}

void Autopilot::rebuildGrid() { m_grid = std::make_unique<LayeredGrid>(buildGrid(engine(), m_course.grid)); }

vehicle::VehicleController* Autopilot::car() { return gameObject().getComponent<vehicle::VehicleController>(); }

// Uses m_shape, which holds default dimensions until plan() has measured the car. World z goes
// into the pose's second coordinate, and yaw changes from degrees to radians.
Pose Autopilot::rearPose() {
  const glm::vec3 p = transform().position();
  const float yaw = transform().eulerAngles().y * kPi / 180.0f;
  return m_shape.rearOf({p.x, p.z, wrapAngle(yaw)});
}

// The result is an offset into the goals vector, so it is kept within 0..n; n leaves plan() with
// no goals to route to.
int Autopilot::firstOpenGoal() const {
  const int n = static_cast<int>(m_course.goals.size());
  if (m_course.goalsDone) return std::clamp(m_course.goalsDone(), 0, n);
  return std::min(currentGoal(), n);
}

int Autopilot::currentGoal() const {
  if (m_course.goalsDone) return m_course.goalsDone();
  // Without a game count, goals are counted from the route: with an offset of 1, goal ends at 40
  // and 90 and progress 55, the result is 2.
  int met = m_goalOffset;
  for (size_t end : m_plan.goalEnds)
    if (m_tracker.progress() >= end) ++met;
  return met;
}

RoutePlan Autopilot::plan() {
  vehicle::VehicleController* c = car();
  if (!c) {
    RoutePlan none;
    none.reason = "no car";
    return none;
  }
  if (!m_grid) rebuildGrid();
  m_shape = carShapeOf(*c);
  const int first = firstOpenGoal();
  const std::vector<Goal> left(m_course.goals.begin() + first, m_course.goals.end());
  const Pose rear = rearPose();
  // The height is needed as well as x and z, since floors can lie one above the other.
  const int layer = m_grid->layerAt(rear.x, transform().position().y, rear.z);
  if (layer < 0) {
    RoutePlan none;
    none.reason = "the car is not on the ground the grid knows";
    return none;
  }
  const float v = c->forwardSpeedKmh() / 3.6f;
  // Below 0.3 m/s the car counts as standing and gets direction 0: 1 km/h is 0.28 m/s and gives 0,
  // while 2 km/h gives 1.
  const int dir = std::fabs(v) > 0.3f ? (v > 0 ? 1 : -1) : 0;
  RoutePlan p = planRoute(*m_grid, m_shape, rear, layer, dir, left);
  m_goalOffset = first;
  return p;
}

// A failed plan is stored too, so that lastFailure() can report its reason, and the tracker's old
// path is emptied. The timers restart and onRoute fires only on success.
bool Autopilot::replan(const char* why) {
  ++m_replans;
  engine::logInfo("autopilot: planning again ({})", why);
  RoutePlan p = plan();
  if (!p.ok) {
    engine::logWarn("autopilot: no route: {}", p.reason);
    m_plan = std::move(p);
    m_tracker.setPath({});
    return false;
  }
  m_plan = std::move(p);
  m_tracker.setPath(m_plan.points);
  m_stuckFor = m_idleAtEnd = 0.0f;
  if (onRoute) onRoute(m_plan);
  return true;
}

// False means there is no controller or no route; in the second case the autopilot still counts as
// engaged.
bool Autopilot::engage() {
  vehicle::VehicleController* c = car();
  if (!c) return false;
  m_engaged = true;
  m_finished = false;
  m_waitFor = m_stuckFor = m_idleAtEnd = 0.0f;
  c->setNeutral(false);
  return replan("engaged");
}

void Autopilot::disengage() {
  // Without this check, disabling an idle autopilot would clear an input override it had not set.
  if (!m_engaged) return;
  m_engaged = false;
  if (vehicle::VehicleController* c = car()) c->setInputOverride(std::nullopt);
}

void Autopilot::onDisable() { disengage(); }

// Casts three parallel rays along the direction of travel, through the middle and near both sides.
// Each ray reports one hit, so traffic behind a wall is not seen by that ray.
engine::GameObject* Autopilot::trafficAhead(int direction, float range) {
  auto& physics = engine::PhysicsSystem::of(engine());
  const glm::vec3 fwd = transform().forward() * static_cast<float>(direction);
  const glm::vec3 right = transform().right();
  const float reach = direction > 0 ? m_shape.front + m_shape.axleZ : -(m_shape.axleZ - m_shape.back);
  const glm::vec3 base = transform().position() + transform().forward() * reach + fwd * 0.15f + glm::vec3(0, 0.7f, 0);
  for (float side : {0.0f, -1.0f, 1.0f}) {
    const glm::vec3 from = base + right * side * (m_shape.halfWidth - 0.15f);
    const auto hit = physics.raycast(from, fwd, range, engine::kAllLayers, engine::QueryTriggers::Ignore);
    if (!hit || !hit->gameObject) continue;
    // A hit on a child collider is traced to its body's object, which is the one compared with
    // this car and tested as traffic.
    engine::GameObject* o = hit->rigidBody ? &hit->rigidBody->gameObject() : hit->gameObject;
    if (o == &gameObject()) continue;
    const bool traffic = m_course.isTraffic ? m_course.isTraffic(*o) : o->compareTag("AICar");
    if (traffic) return o;
  }
  return nullptr;
}

void Autopilot::fixedUpdate() {
  if (!m_engaged) return;
  vehicle::VehicleController* c = car();
  if (!c) return;
  if (m_course.hold && m_course.hold()) {
    c->setInputOverride(vehicle::DriverInput{0.0f, 1.0f, 0.0f, false});
    m_held = true;
    return;
  }
  // Runs once, on the first step after a hold; the rest of the step already follows the new path.
  if (m_held) {
    m_held = false;
    // Wound back or let go: the car is somewhere else now.
    if (!m_finished) replan("resumed");
  }
  const float dt = static_cast<float>(engine().time().fixedDeltaTime());
  const float speed = c->forwardSpeedKmh() / 3.6f;

  CarState s;
  s.rear = rearPose();
  s.speed = speed;
  s.gear = c->targetGear();
  s.shifting = c->isShifting();
  const auto& cs = c->settings();
  // The lock narrows linearly with speed: with 35 degrees at rest, 10 at speed and a limit speed
  // of 100 km/h, 50 km/h gives 22.5 degrees.
  const float limitT = std::clamp(std::fabs(speed) * 3.6f / std::max(cs.steerLimitSpeedKmh, 1.0f), 0.0f, 1.0f);
  s.steerLock = (cs.maxSteerAngle + (cs.highSpeedSteerAngle - cs.maxSteerAngle) * limitT) * kPi / 180.0f;
  s.wheelbase = m_shape.wheelbase;
  s.pedalLimit = (c->targetGear() < 0 ? cs.reverseSpeedKmh : cs.topSpeedKmh) / 3.6f;
  s.pedalExponent = cs.pedalSpeedExponent;
  s.pedalFade = cs.speedFadeKmh / 3.6f;
  TrackerOutput out = m_tracker.update(s, dt);
  m_last = out;

  // Traffic in the way: wait, and after a while go round it.
  const int dir = out.wantGear < 0 ? -1 : 1;
  // Three metres plus the stopping distance at 3 m/s²: at 6 m/s that is 3 + 36 / 6 = 9 m.
  const float range = 3.0f + speed * speed / (2.0f * 3.0f);
  engine::GameObject* blocker = out.finished ? nullptr : trafficAhead(dir, range);
  if (blocker) {
    out.input = {0.0f, 1.0f, out.input.steer, false};
    m_waitFor += dt;
    if (m_waitFor > kWaitBeforeReplan && m_grid) {
      m_waitFor = 0.0f;
      // Plan round the car as it stands, on a copy: it will drive on.
      auto keep = std::make_unique<LayeredGrid>(*m_grid);
      const glm::vec3 bp = blocker->transform().position();
      const float byaw = blocker->transform().eulerAngles().y * kPi / 180.0f;
      // The band of one metre above and below the blocker's origin keeps its mark off other
      // floors.
      m_grid->blockRect({bp.x, bp.z}, {1.2f, 2.6f}, byaw, bp.y - 1.0f, bp.y + 1.0f);
      replan("traffic in the way");
      m_grid = std::move(keep);
    }
  } else {
    m_waitFor = 0.0f;
  }

  // Every forward gear counts as 0 here, so an upshift on the move does not look like a wrong
  // direction.
  const int inGear = c->targetGear() < 0 ? -1 : 0;
  if (out.wantGear != inGear && std::fabs(speed) < 0.3f) {
    c->shiftTo(out.wantGear);
    c->setNeutral(false);
  }
  c->setInputOverride(out.input);

  // Waiting for traffic, shifting or a tracker that wants to stand still resets the count, so only
  // an unbroken spell counts as stuck.
  if (!blocker && out.targetSpeed > 0.4f && std::fabs(speed) < 0.1f && !c->isShifting())
    m_stuckFor += dt;
  else
    m_stuckFor = 0.0f;
  if (m_stuckFor > kStuckBeforeReplan) {
    replan("not moving");
    return;
  }
  // A stretch that ended beside its line would start the next one from where the car is not:
  // the next stretch is planned again from where it stands.
  if (out.nextStretch &&
      (std::fabs(out.lateralError) > kOffLineAtStop || std::fabs(out.headingError) > kOffHeadingAtStop)) {
    replan("off the line at a stop");
    return;
  }
  // Under way the limits are far wider than at a stop, so ordinary tracking error does not trigger
  // planning.
  if (!out.finished && (std::fabs(out.lateralError) > 1.5f || std::fabs(out.headingError) > 0.75f)) {
    replan("off the route");
    return;
  }
  if (out.finished) {
    m_idleAtEnd += dt;
    // With three goals, open goal 1 is planned again after one second, but the last, goal 2, gets
    // six seconds to register.
    const int open = firstOpenGoal();
    const int goals = static_cast<int>(m_course.goals.size());
    // A checkpoint the route passed without the game counting it, or a park that did not take.
    if ((open < goals - 1 && m_idleAtEnd > 1.0f) || (open < goals && m_idleAtEnd > 6.0f)) replan("goals left at the end");
    m_finished = open >= goals;
  }
}

} // namespace autopilot
