/*
 * Turns the running course into a plan for the autopilot: goals from the markers and the parking
 * place, a ground area round them, and callbacks that report progress back. courseAutopilot does
 * this once, when the player car has no Autopilot yet, and later calls return the component
 * already there. startDemo and stopDemo both reach the pilot through it. Engaging does not itself
 * mark the attempt a demo; the onRoute callback sets PlayArea's flag. AutopilotHandBack sits on
 * the same car and watches the player's input while the pilot is engaged.
 */
#include "playarea/CourseAutopilot.h"

#include "autopilot/Autopilot.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "playarea/PlayArea.h"
#include "state/GameConstants.h"
#include "vehicle/VehicleController.h"
#include "vehicle/VehicleInput.h"
#include "world/CarCollision.h"

#include <cmath>
#include <fmt/format.h>

namespace play {
namespace {

constexpr float kDeg = 3.14159265f / 180.0f;

// Hands the car back when the player touches pedals, steering or handbrake while the autopilot drives.
class AutopilotHandBack : public engine::Behaviour {
public:
  void update() override {
    auto* pilot = gameObject().getComponent<autopilot::Autopilot>();
    auto* input = gameObject().getComponent<vehicle::VehicleInput>();
    if (!pilot || !input || !pilot->engaged()) return;
    const vehicle::DriverInput& in = input->lastInput();
    // The 0.05 dead band lets a slight pedal or steering value pass without ending the drive; the
    // handbrake is a plain flag and counts at once.
    if (in.throttle > 0.05f || in.brake > 0.05f || std::fabs(in.steer) > 0.05f || in.handbrake) {
      engine::logInfo("autopilot: the player takes the car back");
      pilot->disengage();
    }
  }
};

// A collider's rectangle on the ground: centre, half extents along its own axes, yaw, and its base height.
bool groundRect(engine::GameObject& o, autopilot::Goal& g) {
  auto* box = o.getComponentInChildren<engine::BoxCollider>(true);
  if (box) {
    // Half the scaled size, so a box of 4 x 1 x 2 at scale 2 gives 4, 1 and 2. A mirrored object
    // has a negative scale, hence the fabs where these are used.
    const glm::vec3 s = box->transform().lossyScale() * box->size() * 0.5f;
    const glm::vec3 c = box->transform().transformPoint(box->center());
    // Goals lie in the ground plane: the second component of this 2D point is world z, not height.
    g.center = {c.x, c.z};
    g.halfExtents = {std::fabs(s.x), std::fabs(s.z)};
    g.yaw = box->transform().eulerAngles().y * kDeg;
    g.y = c.y - std::fabs(s.y);
    return true;
  }
  if (auto* sphere = o.getComponentInChildren<engine::SphereCollider>(true)) {
    const glm::vec3 c = sphere->transform().transformPoint(sphere->center());
    const float r = sphere->radius() * sphere->transform().lossyScale().x;
    g.center = {c.x, c.z};
    // A square with half side 0.7 r just fits inside the circle: for r = 2 its corners lie about
    // 1.98 from the centre, so touching the square also means touching the sphere's footprint.
    g.halfExtents = {r * 0.7f, r * 0.7f};
    g.y = c.y - r;
    return true;
  }
  return false;
}

// The walk up the parents catches colliders on child parts of a tagged car. An untagged object
// with a non-kinematic body counts too, since it can move away from where the grid would record
// it.
bool isCar(const engine::Collider& c) {
  for (const engine::Transform* t = &c.transform(); t; t = t->parent())
    if (t->gameObject().compareTag("Player") || t->gameObject().compareTag("AICar")) return true;
  const engine::RigidBody* b = c.attachedRigidBody();
  return b && !b->isKinematic();
}

} // namespace

autopilot::Autopilot* courseAutopilot(engine::Engine& /*e*/) {
  PlayArea* pa = PlayArea::instance;
  if (!pa || !pa->PlayerController) return nullptr;
  engine::GameObject& car = pa->PlayerController->gameObject();
  auto* pilot = car.getComponent<autopilot::Autopilot>();
  // An existing pilot keeps its course and callbacks; going on would add a second pilot and a
  // second hand-back watcher.
  if (pilot) return pilot;
  pilot = &car.addComponent<autopilot::Autopilot>();
  car.addComponent<AutopilotHandBack>();

  autopilot::Autopilot::Course course;
  for (size_t i = 0; i < pa->CheckPoint.size(); ++i) {
    engine::GameObject* marker = pa->CheckPoint[i];
    autopilot::Goal g;
    g.name = fmt::format("marker {}", i + 1);
    // The marker's first child carries the trigger the car must touch.
    engine::Transform* first = marker && !marker->transform().children().empty() ? marker->transform().children()[0] : nullptr;
    if (!first || !groundRect(first->gameObject(), g)) {
      engine::logWarn("autopilot: {} has no trigger to touch", g.name);
      continue;
    }
    course.goals.push_back(g);
  }
  autopilot::Goal park;
  park.kind = autopilot::Goal::Kind::Park;
  park.name = "parking place";
  if (pa->ParkingPlace && groundRect(*pa->ParkingPlace, park)) {
    // Zero adds no heading, so either way round will do; a positive value is a heading in degrees,
    // such as 90 for about 1.57 radians; a negative one means heading 0 with its own window.
    const int turn = pa->attempt().turnAround;
    // The contact handler's window (CarCollision::headingAccepted), in radians.
    const float window = static_cast<float>(state::kParkHeadingWindow) * kDeg;
    if (turn > 0) park.headings = {{static_cast<float>(turn) * kDeg, window}};
    if (turn < 0) park.headings = {{0.0f, static_cast<float>(state::kParkNorthWindow) * kDeg}};
    course.goals.push_back(park);
  } else {
    engine::logWarn("autopilot: the course has no parking place");
  }

  // The ground round everything the route may need, with room to turn.
  glm::vec2 lo(1e9f), hi(-1e9f);
  auto grow = [&](glm::vec2 p) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  };
  const glm::vec3 at = car.transform().position();
  // The car's own position is always included, so the bounds are valid even when no goal was
  // found.
  grow({at.x, at.z});
  for (const auto& g : course.goals) grow(g.center);
  course.grid.min = lo - glm::vec2(40.0f);
  course.grid.max = hi + glm::vec2(40.0f);
  course.grid.include = [](const engine::Collider& c) { return !isCar(c); };
  // Counts the markers passed, plus one for the parking place when the contact handler's hited is
  // false: with three markers behind it that makes 4. PlayArea is looked up at each call because
  // the instance can be gone by then.
  course.goalsDone = [&car]() {
    PlayArea* p = PlayArea::instance;
    if (!p) return 0;
    const auto* cc = car.getComponent<CarCollision>();
    return p->CurrentCheckPoint + (cc && !cc->hited ? 1 : 0);
  };
  course.hold = [] { return PlayArea::instance && PlayArea::instance->GameOver; };
  pilot->setCourse(std::move(course));
  // The attempt becomes a demo with the first route: a press that found no way keeps it the player's.
  pilot->onRoute = [](const autopilot::RoutePlan&) {
    if (PlayArea::instance) PlayArea::instance->Demo = true;
  };
  return pilot;
}

bool startDemo(engine::Engine& e) {
  autopilot::Autopilot* pilot = courseAutopilot(e);
  if (!pilot) return false;
  return pilot->engage();
}

void stopDemo(engine::Engine& e) {
  if (autopilot::Autopilot* pilot = courseAutopilot(e)) pilot->disengage();
}

} // namespace play
