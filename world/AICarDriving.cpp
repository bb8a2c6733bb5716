/*
 * Drives a traffic car along a list of waypoints. While IsRunnable is set, update steers at the
 * current waypoint, moves on to the next when it is reached and picks motor or brake from the
 * speed; otherwise the car is held on full brakes. Trigger contacts with the player or other
 * traffic clear and set IsRunnable, and a car stopped for the player can go through yieldStep's
 * states: held, backing off, waiting. A delayed check can send a car that has not moved back to
 * its start. The tables at the end give the console the fields as text.
 */
#include "world/AICarDriving.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/physics/ContactInfo.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WheelCollider.h"
#include "world/TrafficRules.h"

#include <fmt/format.h>

#include <functional>
#include <map>

namespace {
constexpr float kFullBrake = 90000.0f;
// Yielding: the player car this near the front bumper holds the car up, this near keeps it waiting, this near
// behind stops its backing; it backs at walking pace.
constexpr float kHeldRange = 3.5f;
// Wider than kHeldRange on purpose: a player 5 m ahead does not make a car back off, but does keep
// one waiting that already has, so it does not drive straight back into the same standoff.
constexpr float kClearRange = 8.0f;
constexpr float kRoomBehind = 0.8f;
constexpr float kBackOffKmh = 4.0f;

bool blocksTraffic(const engine::ContactInfo& other) { return other.tag == "Player" || other.tag == "AICar"; }
} // namespace

// The pose is stored first because ResetMe returns the car to it. COM is a point in the world,
// while the body wants its centre of mass in the car's own frame.
void AICarDriving::awake() {
  myoldPostion = transform().position();
  myoldRotation = transform().rotation();
  myCarRB = gameObject().getComponent<engine::RigidBody>();
  if (myCarRB && COM) myCarRB->setCenterOfMass(transform().inverseTransformPoint(COM->position()));
  GetPath();
  MyLastPosition = transform().position();
  DefaultValue = 0;
  if (IsRunnable) startAccidentCheck();
}

void AICarDriving::GetPath() {
  // Cleared first, so a repeated call rebuilds the route instead of doubling it. An empty route
  // leaves hasValidTarget false, and update then does not drive the car.
  Path.clear();
  if (!PathGroup) {
    engine::logWarn("traffic car {} has no route; it stays where it is", gameObject().name());
    return;
  }
  for (engine::Transform* t : PathGroup->descendants())
    if (t->gameObject().activeInHierarchy()) Path.push_back(t);
}

bool AICarDriving::hasValidTarget() const {
  return currentObj >= 0 && currentObj < static_cast<int>(Path.size()) && Path[static_cast<size_t>(currentObj)];
}

void AICarDriving::update() {
  if (IsRunnable) {
    m_yield = Yield::None;
    m_stoppedForPlayer = false;
    m_heldFor = 0.0f;
    // Past the end of a route (or a route with nothing in it): leave the car as it is.
    if (!hasValidTarget()) return;
    // Has to come before RunCar, which chooses the speed limit from newSteer. If this call ends
    // the route, RunCar still runs once more and the brakes come on in the next update.
    GetSteer();
    if (isRewinding)
      setAllTorques(0.0f, 0.0f);
    else
      RunCar();
  } else if (!isRewinding) {
    // True means yieldStep has set the torques for this frame itself; braking after it would undo
    // the backing off.
    if (yieldStep(engine().time().deltaTime())) return;
    brakeCar();
  }
}

// A car stopped for the player car would wait for good if the player waits for it in turn (head on in an aisle,
// say): after a while it backs off a few metres, then waits until its way is clear before it drives on.
bool AICarDriving::yieldStep(float dt) {
  // Losing any of these conditions drops the manoeuvre and its timer, and the caller brakes as
  // usual.
  if (!m_stoppedForPlayer || !myCarRB || myCarRB->isKinematic() || !hasValidTarget()) {
    m_yield = Yield::None;
    m_heldFor = 0.0f;
    return false;
  }
  const auto playerAhead = [this](float range) {
    // Only the first thing met counts, so a car standing between this one and the player hides the
    // player.
    const engine::GameObject* o = firstThing(+1, range);
    return o && o->compareTag("Player");
  };
  switch (m_yield) {
  case Yield::None:
    // The time has to be unbroken: one frame without the player in range starts it again from 0.
    m_heldFor = playerAhead(kHeldRange) ? m_heldFor + dt : 0.0f;
    if (m_heldFor >= kBackOffAfter) {
      m_yield = Yield::BackingOff;
      m_backedOff = 0.0f;
    }
    return false;
  case Yield::BackingOff: {
    const glm::vec3 v = myCarRB->velocity();
    const float back = -glm::dot(v, transform().forward());
    // Only backward motion adds up; rolling forward counts as 0 and does not shorten the distance
    // covered.
    m_backedOff += std::max(back, 0.0f) * dt;
    // The look behind grows with speed, by half a second of travel: at 4 km/h (1.11 m/s) it is 0.8
    // + 0.56 = 1.36 m.
    if (m_backedOff >= kBackOffDistance || firstThing(-1, kRoomBehind + 0.5f * std::max(back, 0.0f))) {
      m_yield = Yield::Waiting;
      m_clearFor = 0.0f;
      return false;
    }
    for (int i = 0; i < 2; ++i)
      if (WC[static_cast<size_t>(i)]) WC[static_cast<size_t>(i)]->setSteerAngle(0.0f);
    // Holds the pace by switching between reverse motor and light brake: 1 m/s is 3.6 km/h and
    // still pushes, 1.2 m/s is 4.3 km/h and brakes.
    if (back * 3.6f < kBackOffKmh)
      setAllTorques(0.0f, -maxTorque * 0.5f);
    else
      setAllTorques(deaccelarationSpeed * 0.25f, 0.0f);
    return true;
  }
  case Yield::Waiting:
    m_clearFor = playerAhead(kClearRange) ? 0.0f : m_clearFor + dt;
    // The car is still braked in this frame; the next update takes the driving branch, which
    // clears the yield state and m_stoppedForPlayer.
    if (m_clearFor >= kClearFor) IsRunnable = true;
    return false;
  }
  return false;
}

const engine::GameObject* AICarDriving::firstThing(int direction, float range) const {
  auto& physics = engine::PhysicsSystem::of(engine());
  const glm::vec3 along = transform().forward() * static_cast<float>(direction);
  // Starts 5 cm beyond the bumper and 0.6 m above the car's origin, to keep the rays out of its
  // own body.
  const glm::vec3 bumper = transform().position() + along * (bodyHalfLength + 0.05f) + glm::vec3(0.0f, 0.6f, 0.0f);
  // The middle ray goes first, then the two sides. The first ray to meet something else decides,
  // even if a later one would find a nearer object.
  for (const float side : {0.0f, -0.7f, 0.7f}) {
    const auto hit = physics.raycast(bumper + transform().right() * side, along, range, engine::kAllLayers,
                                     engine::QueryTriggers::Ignore);
    if (!hit || !hit->gameObject) continue;
    // A collider may sit on a child object, so the body's owner is returned: that is the object
    // whose tag playerAhead compares.
    const engine::GameObject* o = hit->rigidBody ? &hit->rigidBody->gameObject() : hit->gameObject;
    if (o != &gameObject()) return o;
  }
  return nullptr;
}

void AICarDriving::GetSteer() {
  if (!hasValidTarget()) return;
  glm::vec3 target = Path[static_cast<size_t>(currentObj)]->position();
  // Height is left out, or a waypoint well above or below the car might never come within the
  // reach distance.
  target.y = transform().position().y;
  const glm::vec3 rel = transform().inverseTransformPoint(target);
  newSteer = world::steerToward(rel, maxSteer);
  for (int i = 0; i < 2; ++i)
    if (WC[static_cast<size_t>(i)]) WC[static_cast<size_t>(i)]->setSteerAngle(newSteer);
  const bool reached = world::waypointReached(glm::length(rel), distance);
  const auto next = world::advanceRoute(currentObj, static_cast<int>(Path.size()), reached, CurrentLoop == Loop::Yes);
  currentObj = next.index;
  // Only ever clears the flag. Setting it from here would override a stop made by a trigger
  // contact.
  if (!next.runnable) IsRunnable = false;
}

void AICarDriving::RunCar() {
  Speed = myCarRB ? glm::length(myCarRB->velocity()) * 3.6f : 0.0f;
  const float dt = engine().time().deltaTime();
  const auto choice = world::chooseSpeed(newSteer, TopSpeed, TurnSpeed, TurnRotate, dt);
  if (Speed < choice.limit)
    setAllTorques(0.0f, maxTorque);
  else
    setAllTorques(deaccelarationSpeed, 0.0f);
  if (choice.yawAssist != 0.0f) {
    // Multiplied on the right, so the yaw turns about the car's own up axis, also on a slope.
    const glm::quat turned = transform().rotation() * engine::Transform::quatFromEuler({0.0f, choice.yawAssist, 0.0f});
    if (myCarRB)
      myCarRB->setPose(transform().position(), turned);
    else
      transform().setRotation(turned);
  }
}

// Both torques are written on every call, so a change from driving to braking leaves no motor
// torque behind.
void AICarDriving::setAllTorques(float brake, float motor) {
  // All brakes first, then all motors, wheels in order.
  for (auto* w : WC)
    if (w) w->setBrakeTorque(brake);
  for (auto* w : WC)
    if (w) w->setMotorTorque(motor);
}

void AICarDriving::brakeCar() { setAllTorques(kFullBrake, 0.0f); }

void AICarDriving::ResetMe() {
  if (!Reset) return;
  if (myCarRB)
    myCarRB->setPose(myoldPostion, myoldRotation);
  else {
    transform().setPosition(myoldPostion);
    transform().setRotation(myoldRotation);
  }
  IsRunnable = true;
  currentObj = DefaultValue;
  m_yield = Yield::None;
}

engine::Sequence AICarDriving::AccidentCheck() {
  co_await engine::Wait{resetTime};
  if (world::sameSpot(transform().position(), MyLastPosition)) ResetMe();
  // Taken after a possible reset, so the next comparison starts from where the car now stands.
  MyLastPosition = transform().position();
}

void AICarDriving::startAccidentCheck() { startSequence("AccidentCheck", AccidentCheck()); }

void AICarDriving::onTriggerEnter(const engine::ContactInfo& other) {
  if (isRewinding || !blocksTraffic(other)) return;
  IsRunnable = false;
  // Another traffic car also stops this one, but only the player lets yieldStep begin its count.
  if (other.tag == "Player") m_stoppedForPlayer = true;
  brakeCar();
}

void AICarDriving::onTriggerExit(const engine::ContactInfo& other) {
  if (isRewinding || !blocksTraffic(other)) return;
  // A car making room goes on only once its way has been clear for a moment (yieldStep).
  if (isYielding()) return;
  IsRunnable = true;
}

namespace {
using Reader = std::function<std::string(const AICarDriving&)>;
// Keeps a pointer to the member, not its value, so each read shows the car's current state.
template <typename V> Reader field(V AICarDriving::*f) {
  return [f](const AICarDriving& c) { return engine::toConsoleText(c.*f); };
}
std::string vecText(glm::vec3 v) {
  return engine::formatFloat(v.x) + "," + engine::formatFloat(v.y) + "," + engine::formatFloat(v.z);
}
// std::less<> lets find take a string_view without building a string first.
const std::map<std::string, Reader, std::less<>>& readers() {
  static const std::map<std::string, Reader, std::less<>> table = {
      {"Speed", field(&AICarDriving::Speed)},
      {"TurnSpeed", field(&AICarDriving::TurnSpeed)},
      {"maxTorque", field(&AICarDriving::maxTorque)},
      {"deaccelarationSpeed", field(&AICarDriving::deaccelarationSpeed)},
      {"distance", field(&AICarDriving::distance)},
      {"TopSpeed", field(&AICarDriving::TopSpeed)},
      {"TurnRotate", field(&AICarDriving::TurnRotate)},
      {"currentObj", field(&AICarDriving::currentObj)},
      {"maxSteer", field(&AICarDriving::maxSteer)},
      {"IsRunnable", field(&AICarDriving::IsRunnable)},
      {"resetTime", field(&AICarDriving::resetTime)},
      {"Reset", field(&AICarDriving::Reset)},
      {"DefaultValue", field(&AICarDriving::DefaultValue)},
      {"newSteer", field(&AICarDriving::newSteer)},
      {"isRewinding", field(&AICarDriving::isRewinding)},
      {"CurrentLoop", [](const AICarDriving& c) { return std::string(c.CurrentLoop == Loop::Yes ? "Yes" : "No"); }},
      {"Path", [](const AICarDriving& c) { return std::to_string(c.Path.size()); }},
      {"MyLastPosition", [](const AICarDriving& c) { return vecText(c.MyLastPosition); }},
      {"myoldPostion", [](const AICarDriving& c) { return vecText(c.myoldPostion); }},
  };
  return table;
}
} // namespace

std::optional<std::string> AICarDriving::memberText(std::string_view member) const {
  const auto& t = readers();
  auto it = t.find(member);
  if (it == t.end()) return std::nullopt;
  return it->second(*this);
}

// Taken from the readers' keys, so a field added to that table is also listed and bound to the
// console.
const std::vector<std::string>& AICarDriving::memberNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> n;
    for (const auto& [k, v] : readers()) n.push_back(k);
    return n;
  }();
  return names;
}

void AICarDriving::registerBindings() {
  engine::ClassBinding<AICarDriving> b("AICarDriving");
  for (const auto& name : memberNames())
    b.value(name, [name](engine::Engine& e) -> std::optional<std::string> {
      // Looked up on each read, as cars may come and go after the bindings are made; with no car
      // there is no value.
      const auto* c = e.findObjectOfType<AICarDriving>(true);
      if (!c) return std::nullopt;
      return c->memberText(name);
    });
}
