/*
 * Turns a list of goals into driver input for one car, a physics step at a time. requestPlan()
 * copies what the planner needs into a job and launches it, takePlan() collects the answer and
 * hands its points to the tracker, and drive() feeds the tracker's output to the controller while
 * watching for reasons to plan again. The one future m_job links these halves: while it is valid
 * no second job starts, and fixedUpdate() brakes or takes the answer before driving. setCourse()
 * comes before engage(), since a job copies the goals and grid spec.
 */
#include "autopilot/Autopilot.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/RigidBody.h"
#include "vehicle/HandlingPreset.h"
#include "vehicle/VehicleController.h"
#include "vehicle/VehicleSettings.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>

namespace autopilot {
namespace {
constexpr float kWaitBeforeReplan = 3.0f; // s held up by traffic
constexpr float kStuckBeforeReplan = 4.0f; // s not moving while meaning to
constexpr float kOffLineAtStop = 0.12f;    // m beside the route where a stretch ends
constexpr float kOffHeadingAtStop = 0.08f; // radians off its heading there
constexpr float kProgressDistance = 6.0f;  // m driven that counts as getting somewhere
constexpr float kRoundStillThere = 0.3f;   // m a car planned round may move and still be kept clear of

std::atomic<bool> g_waitForPlans{true};

// A zero wait only polls. valid() is tested first because wait_for on a future with no job behind
// it is undefined.
bool ready(const std::future<PlanOutcome>& f) {
  return f.valid() && f.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}
} // namespace

void Autopilot::setWaitForPlans(bool wait) { g_waitForPlans = wait; }
bool Autopilot::waitsForPlans() { return g_waitForPlans; }

Autopilot::~Autopilot() {
  // The job owns copies of all it reads; only its answer is waited for here.
  if (m_job.valid()) m_job.wait();
}

void Autopilot::setCourse(Course course) {
  // A plan under way answers the old course, so it is waited out and dropped, and the grid of the
  // old spec goes with it.
  if (m_job.valid()) m_job.wait();
  m_job = {};
  m_course = std::move(course);
  m_grid.reset();
}

void Autopilot::rebuildGrid() { m_grid = std::make_shared<const LayeredGrid>(buildGrid(engine(), m_course.grid)); }

vehicle::VehicleController* Autopilot::car() { return gameObject().getComponent<vehicle::VehicleController>(); }

// Engine yaw is in degrees, planner yaw in radians. The result depends on m_shape, which makeJob()
// fills from the car; until then the default shape applies.
Pose Autopilot::rearPose() {
  const glm::vec3 p = transform().position();
  const float yaw = transform().eulerAngles().y * kPi / 180.0f;
  return m_shape.rearOf({p.x, p.z, wrapAngle(yaw)});
}

// Kept within 0..n because makeJob() uses it as an offset into the goals; n gives an empty list.
int Autopilot::firstOpenGoal() const {
  const int n = static_cast<int>(m_course.goals.size());
  if (m_course.goalsDone) return std::clamp(m_course.goalsDone(), 0, n);
  return std::min(currentGoal(), n);
}

int Autopilot::currentGoal() const {
  if (m_course.goalsDone) return m_course.goalsDone();
  // Without a game count, a goal is met once the tracker has passed its end on the route. With one
  // goal met before planning, ends at 40 and 90 and progress 50, this gives 1 + 1 = 2.
  int met = m_goalOffset;
  for (size_t end : m_plan.goalEnds)
    if (m_tracker.progress() >= end) ++met;
  return met;
}

std::shared_ptr<PlanJob> Autopilot::makeJob() {
  vehicle::VehicleController* c = car();
  if (!c) return nullptr;
  auto job = std::make_shared<PlanJob>();
  job->grid = m_grid;
  // Only a job without a grid needs the solids. They are gathered here on the calling thread; a
  // grid the job builds comes back in its outcome and spares later jobs this step.
  if (!m_grid) job->solids = std::make_shared<const SceneSolids>(gatherSolids(engine(), m_course.grid));
  job->spec = m_course.grid;
  job->spec.include = nullptr;
  // Must come before rearPose() below, which shifts the car's origin by this shape.
  m_shape = carShapeOf(*c);
  job->shape = m_shape;
  job->firstGoal = firstOpenGoal();
  job->goals.assign(m_course.goals.begin() + job->firstGoal, m_course.goals.end());
  job->rear = rearPose();
  job->height = transform().position().y;
  const float v = c->forwardSpeedKmh() / 3.6f;
  // Below 0.3 m/s, about 1 km/h, the car counts as standing and has no direction.
  job->direction = std::fabs(v) > 0.3f ? (v > 0 ? 1 : -1) : 0;
  return job;
}

RoutePlan Autopilot::plan() {
  std::shared_ptr<PlanJob> job = makeJob();
  if (!job) {
    RoutePlan none;
    none.reason = "no car";
    return none;
  }
  // Runs on the calling thread. The plan is only returned: m_plan and the tracker keep the route
  // they had.
  PlanOutcome o = runPlanJob(*job);
  if (o.builtGrid) m_grid = o.builtGrid;
  m_goalOffset = o.firstGoal;
  return std::move(o.plan);
}

void Autopilot::requestPlan(const char* why, const engine::GameObject* roundThis) {
  if (m_job.valid()) return; // one is being made from nearly here already
  std::shared_ptr<PlanJob> job = makeJob();
  if (!job) return;
  engine::logInfo("autopilot: planning ({})", why);
  m_roundThis = roundThis;
  if (roundThis) {
    m_roundAt = roundThis->transform().position();
    // Round the car as it stands, on a copy: it will drive on.
    const glm::vec3 bp = roundThis->transform().position();
    job->block = PlanJob::Block{{bp.x, bp.z}, {1.2f, 2.6f}, roundThis->transform().eulerAngles().y * kPi / 180.0f, bp.y};
  }
  const glm::vec2 at{job->rear.x, job->rear.z};
  // Counts plans made from about the same place. Driving over 6 m or meeting a goal restarts the
  // count, and this plan then counts as the first.
  if (m_replans == 0 || glm::length(at - m_progressFrom) > kProgressDistance || job->firstGoal > m_progressGoal) {
    m_plansWithoutProgress = 0;
    m_progressFrom = at;
    m_progressGoal = job->firstGoal;
  }
  ++m_plansWithoutProgress;
  // Round a car in the way the route to follow stays until a way round is found: with none the car
  // waits on behind it, within the traffic limit.
  m_jobRoundsTraffic = roundThis != nullptr && m_tracker.hasPath();
  if (!m_jobRoundsTraffic) m_tracker.setPath({});
  m_job = launchPlanJob(job);
}

void Autopilot::takePlan() {
  // Blocks until the job is done; fixedUpdate() polls first only when waiting for plans is off.
  PlanOutcome o = m_job.get();
  m_job = {};
  ++m_replans;
  if (o.builtGrid) m_grid = o.builtGrid;
  if (!o.plan.ok && m_jobRoundsTraffic && !o.permanent) {
    engine::logInfo("autopilot: no way round the car in the way ({}); waiting on", o.plan.reason);
    // The old route is still in the tracker. With the car forgotten, trafficAhead() reports it
    // again, and a way round is sought after another 3 s of waiting.
    m_roundThis = nullptr;
    return;
  }
  if (!o.plan.ok) {
    engine::logWarn("autopilot: no route: {}", o.plan.reason);
    m_plan = std::move(o.plan);
    m_plan.points.clear();
    m_tracker.setPath({});
    ++m_failures;
    if (o.permanent || m_failures >= kMaxFailedPlans)
      giveUp(m_plan.reason);
    else
      m_retryIn = kFirstRetryDelay * static_cast<float>(1 << (m_failures - 1));
    return;
  }
  // Tested although a route was found: routes that never bring the car on would otherwise follow
  // one another without end. The ninth in a row is refused.
  if (m_plansWithoutProgress > kMaxPlansWithoutProgress) {
    m_plan = std::move(o.plan);
    giveUp("planned again and again without getting anywhere");
    return;
  }
  m_failures = 0;
  m_plan = std::move(o.plan);
  m_goalOffset = o.firstGoal;
  m_tracker.setPath(m_plan.points);
  m_stuckFor = m_idleAtEnd = 0.0f;
  if (onRoute) onRoute(m_plan);
}

bool Autopilot::awaitPlan() {
  if (m_job.valid()) takePlan();
  return m_engaged && m_plan.ok && m_tracker.hasPath();
}

// The car is released before the callback runs, so a listener finds engaged() false and gaveUp()
// true.
void Autopilot::giveUp(const std::string& why) {
  engine::logWarn("autopilot: hands the car back: {}", why);
  m_plan.ok = false;
  m_plan.reason = why;
  m_plan.points.clear();
  m_tracker.setPath({});
  m_gaveUp = true;
  disengage();
  if (onGiveUp) onGiveUp(why);
}

bool Autopilot::engage() {
  vehicle::VehicleController* c = car();
  if (!c) return false;
  m_engaged = true;
  m_finished = m_gaveUp = false;
  m_waitFor = m_stuckFor = m_idleAtEnd = m_retryIn = m_trafficWait = 0.0f;
  m_failures = 0;
  m_plansWithoutProgress = 0;
  // Far from any real position, so the first request after engaging restarts the progress count.
  m_progressFrom = glm::vec2(1e9f);
  c->setNeutral(false);
  requestPlan("engaged");
  return true;
}

// Leaves the route and any job under way as they are; the retry pause and the input override end.
void Autopilot::disengage() {
  m_retryIn = 0.0f;
  if (!m_engaged) return;
  m_engaged = false;
  if (vehicle::VehicleController* c = car()) c->setInputOverride(std::nullopt);
}

void Autopilot::onDisable() { disengage(); }

engine::GameObject* Autopilot::trafficAhead(int direction, float range) {
  auto& physics = engine::PhysicsSystem::of(engine());
  const glm::vec3 fwd = transform().forward() * static_cast<float>(direction);
  const glm::vec3 right = transform().right();
  const float reach = direction > 0 ? m_shape.front + m_shape.axleZ : -(m_shape.axleZ - m_shape.back);
  const glm::vec3 base = transform().position() + transform().forward() * reach + fwd * 0.15f + glm::vec3(0, 0.7f, 0);
  // The centre ray goes first, then one 0.15 m in from each side. A ray that meets something other
  // than traffic does not end the search.
  for (float side : {0.0f, -1.0f, 1.0f}) {
    const glm::vec3 from = base + right * side * (m_shape.halfWidth - 0.15f);
    const auto hit = physics.raycast(from, fwd, range, engine::kAllLayers, engine::QueryTriggers::Ignore);
    if (!hit || !hit->gameObject) continue;
    // The collider hit may belong to a child object; its rigid body leads to the object that the
    // tests below compare.
    engine::GameObject* o = hit->rigidBody ? &hit->rigidBody->gameObject() : hit->gameObject;
    if (o == &gameObject()) continue;
    const bool traffic = m_course.isTraffic ? m_course.isTraffic(*o) : o->compareTag("AICar");
    // Still where the route was planned round it: the route keeps clear of it, the ray only grazes it.
    if (o == m_roundThis && glm::length(o->transform().position() - m_roundAt) < kRoundStillThere) continue;
    if (traffic) return o;
  }
  return nullptr;
}

void Autopilot::holdCar(vehicle::VehicleController& c) {
  c.setInputOverride(vehicle::DriverInput{0.0f, 1.0f, 0.0f, false});
}

// The order is one of precedence: a hold from the course, a plan in the making, the pause after a
// failure, a missing route, and only then driving. The branches that wait set the brakes before
// they return, so no earlier pedal input stays in force.
void Autopilot::fixedUpdate() {
  if (!m_engaged) return;
  vehicle::VehicleController* c = car();
  if (!c) return;
  if (m_course.hold && m_course.hold()) {
    holdCar(*c);
    m_held = true;
    return;
  }
  if (m_held) {
    m_held = false;
    // Wound back or let go: the car is somewhere else now, and a plan under way began elsewhere.
    if (m_job.valid()) {
      m_job.wait();
      m_job = {};
    }
    // With waiting for plans on, this plan is taken just below, in the same step.
    if (!m_finished) requestPlan("resumed");
  }
  if (m_job.valid()) {
    if (!g_waitForPlans && !ready(m_job)) {
      holdCar(*c);
      return;
    }
    takePlan();
    // Taking the plan may have handed the car back, and its input must not be overridden again.
    if (!m_engaged) return;
  }
  const float dt = static_cast<float>(engine().time().fixedDeltaTime());
  if (m_retryIn > 0.0f) {
    holdCar(*c);
    m_retryIn -= dt;
    if (m_retryIn <= 0.0f) requestPlan("trying again");
    return;
  }
  // A finished car goes on to drive(), which keeps checking that its goals are still met.
  if (!m_tracker.hasPath() && !m_finished) {
    holdCar(*c);
    return;
  }
  drive(*c, dt);
}

void Autopilot::drive(vehicle::VehicleController& c, float dt) {
  const float speed = c.forwardSpeedKmh() / 3.6f;
  CarState s;
  s.rear = rearPose();
  s.speed = speed;
  s.gear = c.targetGear();
  s.shifting = c.isShifting();
  const auto& cs = c.settings();
  // Share of the way from the full steering lock at rest to the high-speed one. At 50 km/h with a
  // limit speed of 100 it is 0.5, so the lock lies halfway between the two angles.
  const float limitT = std::clamp(std::fabs(speed) * 3.6f / std::max(cs.steerLimitSpeedKmh, 1.0f), 0.0f, 1.0f);
  s.steerLock = (cs.maxSteerAngle + (cs.highSpeedSteerAngle - cs.maxSteerAngle) * limitT) * kPi / 180.0f;
  s.steerRate = vehicle::handlingTuning(vehicle::VehicleSettings::global().handling, cs.tyreGrip).steerRate *
                (1.0f + (cs.highSpeedSteerRateShare - 1.0f) * limitT);
  s.steerLockSlow = cs.maxSteerAngle * kPi / 180.0f;
  s.steerLockFast = cs.highSpeedSteerAngle * kPi / 180.0f;
  s.lockFadeSpeed = std::max(cs.steerLimitSpeedKmh, 1.0f) / 3.6f;
  // The present wheel angle as a share of the lock at this speed; the floor of 0.1 rad keeps the
  // division finite.
  s.steerNow = std::clamp(c.steerAngle() * kPi / 180.0f / std::max(s.steerLock, 0.1f), -1.0f, 1.0f);
  s.wheelbase = m_shape.wheelbase;
  s.pedalLimit = (c.targetGear() < 0 ? cs.reverseSpeedKmh : cs.topSpeedKmh) / 3.6f;
  s.pedalExponent = cs.pedalSpeedExponent;
  s.pedalFade = cs.speedFadeKmh / 3.6f;
  TrackerOutput out = m_tracker.update(s, dt);
  m_last = out;

  // Traffic in the way: wait, after a while plan round it, and in the end give up.
  const int dir = out.wantGear < 0 ? -1 : 1;
  // Stopping distance at 3 m/s² plus 3 m: at 10 m/s, 3 + 100 / 6, about 19.7 m.
  const float range = 3.0f + speed * speed / (2.0f * 3.0f);
  engine::GameObject* blocker = out.finished ? nullptr : trafficAhead(dir, range);
  const glm::vec2 here{s.rear.x, s.rear.z};
  if (blocker) {
    out.input = {0.0f, 1.0f, out.input.steer, false};
    // A total of zero marks a new wait, and the place it began is noted for the test further down.
    if (m_trafficWait == 0.0f) m_trafficFrom = here;
    m_waitFor += dt;
    m_trafficWait += dt;
    if (m_trafficWait > kMaxTrafficWait) {
      giveUp("traffic in the way does not move");
      return;
    }
    if (m_waitFor > kWaitBeforeReplan) {
      // Restarted so that the next request is at least 3 s of waiting away; m_trafficWait runs on
      // towards the limit.
      m_waitFor = 0.0f;
      c.setInputOverride(out.input);
      requestPlan("traffic in the way", blocker);
      return;
    }
  } else {
    m_waitFor = 0.0f;
    // A short gap in traffic does not clear the total. After 10 s of waiting and a creep of 2 m,
    // the next wait goes on from 10 s.
    if (glm::length(here - m_trafficFrom) > kProgressDistance) m_trafficWait = 0.0f;
  }

  // All forward gears count as 0, as in wantGear, so a change between them is no mismatch. Drive
  // and reverse are switched only below 0.3 m/s.
  const int inGear = c.targetGear() < 0 ? -1 : 0;
  if (out.wantGear != inGear && std::fabs(speed) < 0.3f) {
    c.shiftTo(out.wantGear);
    c.setNeutral(false);
  }
  c.setInputOverride(out.input);

  // Time counts only while the tracker wants to move and neither traffic nor a gear change
  // explains standing still.
  if (!blocker && out.targetSpeed > 0.4f && std::fabs(speed) < 0.1f && !c.isShifting())
    m_stuckFor += dt;
  else
    m_stuckFor = 0.0f;
  if (m_stuckFor > kStuckBeforeReplan) {
    requestPlan("not moving");
    return;
  }
  // A stretch that ended beside its line would start the next one from where the car is not:
  // the next stretch is planned again from where it stands.
  if (out.nextStretch &&
      (std::fabs(out.lateralError) > kOffLineAtStop || std::fabs(out.headingError) > kOffHeadingAtStop)) {
    requestPlan("off the line at a stop");
    return;
  }
  // Wider limits than at a stop, 1.5 m or about 43 degrees, because the tracker can still steer
  // back while under way.
  if (!out.finished && (std::fabs(out.lateralError) > 1.5f || std::fabs(out.headingError) > 0.75f)) {
    requestPlan("off the route");
    return;
  }
  if (out.finished) {
    m_idleAtEnd += dt;
    // With three goals, an open count of 0 or 1 asks for a new plan after 1 s, 2 after 6 s, and 3
    // means finished. This is judged afresh each step, so m_finished falls back if the count does.
    const int open = firstOpenGoal();
    const int goals = static_cast<int>(m_course.goals.size());
    // A checkpoint the route passed without the game counting it, or a park that did not take.
    if ((open < goals - 1 && m_idleAtEnd > 1.0f) || (open < goals && m_idleAtEnd > 6.0f)) {
      requestPlan("goals left at the end");
      return;
    }
    m_finished = open >= goals;
  }
}

} // namespace autopilot
