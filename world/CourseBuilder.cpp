/*
 * Turns course files into scene objects in two stages. Loading reads each mode and level, rejects
 * a file that names another course, fills its painted bays and then validates it, leaving a
 * course, faults or both in the set. Building gives each index a pair of root groups, one for
 * obstacles and traffic and one for markers and the parking place, and leaves both inactive. Only
 * a course without faults puts anything in them. Meshes and materials that do not differ between
 * objects come from one shared kit.
 */
#include "world/CourseBuilder.h"

#include "engine/anim/AnimatedMarker.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CylinderCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "flow/LevelCatalogue.h"
#include "state/GameConstants.h"
#include "world/AICarDriving.h"
#include "world/CarModels.h"
#include "world/CarParkCourseWorld.h"
#include "world/CourseCache.h"
#include "world/CourseLoader.h"
#include "world/CourseFill.h"
#include "world/CourseProps.h"
#include "world/ParkedCars.h"
#include "world/RouteGizmo.h"
#include "world/StartCar.h"
#include "world/TrafficCar.h"

#include <fmt/format.h>

#include <glm/gtc/matrix_transform.hpp>

#include <memory>

namespace world {
namespace {

using engine::GameObject;
using engine::Material;
using engine::Mesh;

// Heights above the floor of what is painted on it, so nothing flickers into the concrete.
constexpr float kBayTop = 0.01f; // the parking place's collider stands this proud of the floor
// Must stay above kBayTop, or the bay's paint would lie inside its slab. The bay stacks three
// layers from here at 0.020, 0.022 and 0.024 m, so fill, outline and arrow never share a plane.
constexpr float kPaintLift = 0.02f;

glm::quat yawOnly(float degrees) { return engine::Transform::quatFromEuler({0.0f, degrees, 0.0f}); }

std::shared_ptr<const Mesh> shared(Mesh m) { return std::make_shared<const Mesh>(std::move(m)); }

// Meshes and materials every course shares.
struct Kit {
  std::shared_ptr<const Mesh> star = shared(starMesh(0.9f, 0.4f, 0.2f));
  std::shared_ptr<const Mesh> ring = shared(ringMesh(1.15f, 1.5f));
  std::shared_ptr<const Mesh> bayFill = shared(Mesh::plane(kBaySize.x, kBaySize.y));
  std::shared_ptr<const Mesh> bayOutline = shared(bayOutlineMesh(kBaySize.x, kBaySize.y, 0.14f));
  std::shared_ptr<const Mesh> bayArrow = shared(arrowMesh(3.0f, 1.5f));
  std::shared_ptr<const Mesh> floorArrow = shared(arrowMesh(2.4f, 1.2f));
  std::shared_ptr<const Mesh> cone = shared(coneMesh());
  std::shared_ptr<Material> props = Material::create("Standard", glm::vec4(1.0f));
  std::shared_ptr<Material> paint = Material::create("Standard", glm::vec4(0.96f, 0.96f, 0.92f, 1.0f));
  std::shared_ptr<Material> bayFillMat = Material::create("Unlit/Transparent", glm::vec4(0.15f, 0.85f, 1.0f, 0.38f));
  std::shared_ptr<Material> bayLine = Material::create("Unlit/Color", glm::vec4(0.35f, 0.95f, 1.0f, 1.0f));
  std::shared_ptr<Material> bayArrowMat = Material::create("Unlit/Color", glm::vec4(1.0f, 1.0f, 1.0f, 1.0f));
};

// Built on the first call rather than at program start, and kept until exit. It is const and
// shared by all courses, so anything that changes per object, such as a marker's glowing
// materials, must be created separately.
const Kit& kit() {
  static const Kit k;
  return k;
}

// Holds references to the engine and the course world, so both must outlive it; buildCourseGroups
// uses one builder for a single call.
class GroupBuilder {
public:
  GroupBuilder(engine::Engine& e, const CourseWorld& w, int index) : m_e(e), m_w(w), m_index(index) {}

  // Prefers the surface found at the exact point, which may differ from the floor's general
  // height. Where there is none it falls back to the floor's height, and for an unknown floor to
  // 0.
  float floorY(const CoursePoint& p) const {
    if (auto y = m_w.surfaceAt(p.at, p.floor)) return *y;
    return m_w.floorHeight(p.floor).value_or(0.0f);
  }
  glm::vec3 at(const CoursePoint& p, float lift = 0.0f) const { return {p.at.x, floorY(p) + lift, p.at.y}; }

  // Position and yaw are given in the scene's frame, not as offsets from the parent: a marker's
  // root and its trigger both receive at(p), and a bay's children repeat the bay's own yaw.
  GameObject& child(GameObject& parent, const std::string& name, glm::vec3 position, float yaw = 0.0f) {
    auto& o = m_e.createObject(name, &parent.transform());
    o.transform().setPosition(position);
    o.transform().setRotation(yawOnly(yaw));
    return o;
  }

  void marker(GameObject& group, const CoursePoint& p, int number) {
    auto& root = child(group, "Star Yellow", at(p));
    // The first child is what the player car touches and what the level controller arms.
    auto& trigger = child(root, "Trigger", at(p));
    // The box's centre is raised by half its height, so the 3 x 2 x 3 m volume starts at the floor
    // and ends 2 m above it.
    trigger
        .addComponent<engine::BoxCollider>(glm::vec3(kMarkerTriggerSize, kMarkerTriggerHeight, kMarkerTriggerSize),
                                           glm::vec3(0.0f, kMarkerTriggerHeight / 2, 0.0f))
        .setTrigger(true);
    auto& star = child(trigger, fmt::format("Star{}", number), at(p, 2.0f));
    // The star and ring materials are made per marker because the animation below is handed them
    // to drive; shared ones would tie all markers together.
    auto starMat = Material::create("Standard", glm::vec4(1.0f, 0.82f, 0.12f, 1.0f));
    starMat->setGlossiness(0.7f);
    starMat->setEmission(0.55f);
    // Never cut in two by the top view, which cuts the building away a little over 2 m up.
    star.addComponent<engine::MeshRenderer>(kit().star, starMat).setCutByView(false);
    auto& ring = child(trigger, "GlowRing", at(p, kPaintLift));
    auto ringMat = Material::create("Unlit/Transparent", glm::vec4(1.0f, 0.86f, 0.2f, 0.75f));
    ring.addComponent<engine::MeshRenderer>(kit().ring, ringMat).setCastShadows(false);
    auto& anim = trigger.addComponent<engine::AnimatedMarker>();
    // These are raw pointers, and the local owners end with this method, so the star object and
    // the renderers' hold on their materials must last as long as the animation.
    anim.star = &star.transform();
    anim.glow = {starMat.get(), ringMat.get()};
    // Switched on by the level controller for the current marker only.
    anim.setEnabled(false);
  }

  // The slab is 0.1 m thick with its centre at 0.01 - 0.05 = -0.04 m, so it reaches from 0.09 m
  // below the floor to 0.01 m above it.
  void bay(GameObject& group, const CourseObject& o) {
    auto& place = child(group, "ParkingPlace", at(o.where), o.yaw);
    place.setTag("ParkingPlace");
    // A solid slab the wheels stand on: its top a centimetre above the floor, so the
    // wheels' rays meet it before the concrete.
    place.addComponent<engine::BoxCollider>(glm::vec3(kBaySize.x, 0.1f, kBaySize.y),
                                            glm::vec3(0.0f, kBayTop - 0.05f, 0.0f));
    // The look is on a child, so a camera looking down through it never fades the bay.
    auto& look = child(place, "BayGlow", at(o.where, kPaintLift), o.yaw);
    look.addComponent<engine::MeshRenderer>(kit().bayFill, kit().bayFillMat).setCastShadows(false);
    auto& outline = child(place, "BayOutline", at(o.where, kPaintLift + 0.002f), o.yaw);
    outline.addComponent<engine::MeshRenderer>(kit().bayOutline, kit().bayLine).setCastShadows(false);
    // Zero is taken by "no arrow", so a negative value stands for an arrow at 0 degrees: -1 gives
    // yaw 0, 90 gives yaw 90. The arrow follows this heading and not the bay's yaw, which only
    // says how its length runs.
    if (o.heading != 0) {
      const float heading = o.heading < 0 ? 0.0f : static_cast<float>(o.heading);
      auto& arrow = child(place, "BayArrow", at(o.where, kPaintLift + 0.004f), heading);
      arrow.addComponent<engine::MeshRenderer>(kit().bayArrow, kit().bayArrowMat).setCastShadows(false);
    }
  }

  // The number is the entry's place in the whole objects list, so names can skip: cone, bay, cone
  // gives Cone0 and Cone2.
  void object(GameObject& group, const CourseObject& o, int n) {
    switch (o.kind) {
    case CourseObjectKind::ParkingPlace:
      break; // in the checkpoint group
    case CourseObjectKind::ParkedCar: {
      auto& car = child(group, fmt::format("ParkedCar{}", n), at(o.where), o.yaw);
      car.setTag("Obstacle");
      buildParkedCar(car, o.model, o.colour);
      break;
    }
    case CourseObjectKind::Cone: {
      auto& cone = child(group, fmt::format("Cone{}", n), at(o.where));
      cone.setTag("Obstacle");
      cone.addComponent<engine::MeshRenderer>(kit().cone, kit().props).setStatic(true);
      // Height 0.8 m with the centre at 0.4 m stands the collider on the floor; the barrier's 1 m
      // box is raised by 0.5 m for the same reason.
      cone.addComponent<engine::CylinderCollider>(kConeRadius, 0.8f).setCenter({0, 0.4f, 0});
      break;
    }
    case CourseObjectKind::Barrier: {
      auto& b = child(group, fmt::format("Barrier{}", n), at(o.where), o.yaw);
      b.setTag("Obstacle");
      // The mesh is made per barrier, unlike the cone's, because its length comes from the course.
      b.addComponent<engine::MeshRenderer>(shared(barrierMesh(o.length)), kit().props).setStatic(true);
      b.addComponent<engine::BoxCollider>(glm::vec3(o.length, 1.0f, kBarrierDepth)).setCenter({0, 0.5f, 0});
      break;
    }
    case CourseObjectKind::Arrow: {
      auto& a = child(group, fmt::format("FloorArrow{}", n), at(o.where, kPaintLift), o.yaw);
      a.addComponent<engine::MeshRenderer>(kit().floorArrow, kit().paint).setStatic(true);
      break;
    }
    }
  }

  void traffic(GameObject& group, const CourseTraffic& t, int n) {
    // The route first: a car collects its waypoints when its group wakes, and the
    // waypoints must be awake by then.
    auto& route = child(group, fmt::format("Route{}", n), at(t.start));
    // Waypoints carry no floor of their own and take the start's, so a route cannot change floors.
    for (size_t k = 0; k < t.route.size(); ++k)
      child(route, fmt::format("Route{}_{}", n, k), at({t.route[k], t.start.floor}));
    route.addComponent<RouteGizmo>();
    auto& driver = makeTrafficCar(m_e, fmt::format("TrafficCar{}", n), t.colour, at(t.start, 0.05f), t.yaw,
                                  &route.transform(), &group.transform());
    driver.TopSpeed = t.speed;
    // Caps turning at 9 km/h without exceeding the car's own top speed: 15 gives 9, while 6 stays
    // 6.
    driver.TurnSpeed = std::min(t.speed, 9.0f);
    driver.CurrentLoop = t.loop ? Loop::Yes : Loop::No;
    driver.IsRunnable = t.running;
    if (t.trigger) {
      // Raised by half the box's 1.5 m height so that the trigger begins at the floor. It may lie
      // on another floor than the car.
      auto& trig = child(group, "StartCar", at({*t.trigger, t.triggerFloorOrStart()}, 0.75f));
      trig.addComponent<engine::BoxCollider>(glm::vec3(t.triggerSize.x, 1.5f, t.triggerSize.y)).setTrigger(true);
      trig.addComponent<StartCar>().AICar = &driver;
    }
  }

  // A null course still gets its two named groups, just empty. Markers are numbered from 1,
  // objects and traffic from 0.
  void build(const Course* course) {
    auto& obstacles = m_e.createObject(obstacleGroupName(m_index));
    auto& checkpoints = m_e.createObject(checkPointGroupName(m_index));
    if (course) {
      int n = 0;
      for (const auto& m : course->markers) marker(checkpoints, m, ++n);
      n = 0;
      for (const auto& o : course->objects) {
        // The bay belongs with the markers; object() then ignores it but still uses up its number.
        if (o.kind == CourseObjectKind::ParkingPlace) bay(checkpoints, o);
        object(obstacles, o, n++);
      }
      n = 0;
      for (const auto& t : course->traffic) traffic(obstacles, t, n++);
    }
    obstacles.setActive(false);
    checkpoints.setActive(false);
  }

private:
  engine::Engine& m_e;
  const CourseWorld& m_w;
  int m_index;
};

} // namespace

std::string obstacleGroupName(int index) { return fmt::format("ObstaclePoint{}", index); }
std::string checkPointGroupName(int index) { return fmt::format("AllCheckPoint{}", index); }

CourseSet loadCourses(const std::string& dir, const CourseWorld& world, const StartSpotLookup& startSpot) {
  CourseSet set;
  for (int mode = 1; mode <= state::kModes; ++mode)
    for (int level = 1; level <= state::kLevelsPerMode; ++level) {
      const int index = state::courseIndex(mode, level);
      const std::string path = courseFilePath(dir, mode, level);
      CourseLoad load = loadCourseFile(path);
      CourseEntry& entry = set[static_cast<size_t>(index)];
      entry.faults = std::move(load.faults);
      // The entry keeps the reader's faults and has no course.
      if (!load.course) continue;
      Course& c = *load.course;
      // A file under the wrong name is not stored, since its course would end up under another
      // level's index.
      if (c.mode != mode || c.level != level) {
        entry.faults.push_back(
            courseFault(path, c.name, "mode",
                        fmt::format("the file is course {}-{}'s but says {}-{}", mode, level, c.mode, c.level)));
        continue;
      }
      const auto row = flow::levelRow(mode, level);
      // The lookup itself may be empty, and calling an empty std::function throws, hence the test
      // first.
      const auto start = startSpot ? startSpot(mode, level) : std::nullopt;
      // The filled bays are checked with the rest: they are the course's obstacles like any other.
      applyCourseFill(c, start);
      auto faults = validateCourse(c, world, start, row ? row->turnAround : 0);
      // Appended rather than assigned, so faults from reading the file are kept.
      entry.faults.insert(entry.faults.end(), faults.begin(), faults.end());
      // Moved only after the last use of c. A course with faults is stored too; buildCourses tests
      // the faults again before using it.
      entry.course = std::move(c);
    }
  return set;
}

// Counts broken courses, not faults. The course is named from its index because a broken entry may
// hold no course: index 12 is logged as 2-3, which relies on ten levels per mode.
int logCourseFaults(const CourseSet& set) {
  int broken = 0;
  for (size_t i = 0; i < set.size(); ++i) {
    const CourseEntry& entry = set[i];
    if (entry.faults.empty()) continue;
    ++broken;
    // One line each, together: the log keeps every line to one line of text.
    engine::logWarn("course {}-{} has {} fault{}; it is not built and its level has nothing to drive to:", i / 10 + 1,
                    i % 10 + 1, entry.faults.size(), entry.faults.size() == 1 ? "" : "s");
    for (const auto& f : entry.faults) engine::logWarn("  {}", f);
  }
  return broken;
}

void buildCourseGroups(engine::Engine& e, const CourseWorld& world, int index, const Course* course) {
  GroupBuilder(e, world, index).build(course);
}

// The courses come from the cache, but the groups are created anew on each call.
int buildShippedCourses(engine::Engine& e) {
  CourseCache& cache = shippedCourseCache();
  buildCourses(e, carParkCourseWorld(), cache.courses());
  return cache.broken();
}

void buildCourses(engine::Engine& e, const CourseWorld& world, const CourseSet& set) {
  for (int i = 0; i < kCourseCount; ++i) {
    const auto& entry = set[static_cast<size_t>(i)];
    // A course that fails its checks is not built: it could not be won, and its
    // numbers may lie far outside the car park (planning one took gigabytes).
    buildCourseGroups(e, world, i, entry.course && entry.faults.empty() ? &*entry.course : nullptr);
  }
}

} // namespace world
