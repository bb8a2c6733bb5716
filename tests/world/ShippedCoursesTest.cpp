// The thirty shipped courses, one table: each reads without a fault against
// the car park, its start spot and the catalogue; every marker and the bay
// can be reached through gaps wide enough for the widest car with room each
// side; the route is clearly shorter than the target time allows; the bay
// fits the biggest car; and, built into a scene, waking the level's two
// groups shows exactly one parking place, the markers and the traffic.
#include "engine/anim/AnimatedMarker.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "flow/LevelCatalogue.h"
#include "world/AICarDriving.h"
#include "world/CarModels.h"
#include "world/CarParkLayout.h"
#include "world/CarParkCourseWorld.h"
#include "world/CourseBuilder.h"
#include "world/CourseLoader.h"
#include "world/CoursePlanner.h"
#include "world/CourseValidator.h"
#include "world/StartCar.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <utility>

namespace {

using namespace world;

const CourseSet& shipped() {
  static const CourseSet set = loadCourses(shippedCourseDir(), carParkCourseWorld(), courseStartSpot);
  return set;
}

// Every course built into one scene, as the course scene holds them.
engine::Engine& scene() {
  static std::unique_ptr<engine::Engine> e = [] {
    auto en = std::make_unique<engine::Engine>();
    en->registerScene("Courses", [](engine::Engine& x) { buildCourses(x, carParkCourseWorld(), shipped()); });
    en->loadSceneNow("Courses");
    en->step(1.0 / 60.0);
    return en;
  }();
  return *e;
}

struct ShippedCourse : ::testing::TestWithParam<int> {
  int index() const { return GetParam(); }
  int mode() const { return index() / 10 + 1; }
  int level() const { return index() % 10 + 1; }
  const CourseEntry& entry() const { return shipped()[static_cast<size_t>(index())]; }
};

std::string joined(const std::vector<std::string>& v) {
  std::string s;
  for (const auto& x : v) s += "\n  " + x;
  return s;
}

TEST_P(ShippedCourse, ReadsWithoutAFault) {
  EXPECT_TRUE(entry().faults.empty()) << joined(entry().faults);
  ASSERT_TRUE(entry().course);
  EXPECT_EQ(entry().course->mode, mode());
  EXPECT_EQ(entry().course->level, level());
  EXPECT_GE(entry().course->markers.size(), 4u);
}

TEST_P(ShippedCourse, EveryMarkerAndTheBayCanBeReachedWellWithinTheTargetTime) {
  ASSERT_TRUE(entry().course);
  const auto start = courseStartSpot(mode(), level());
  ASSERT_TRUE(start);
  const CourseRoute route = planCourseRoute(*entry().course, carParkCourseWorld(), *start);
  EXPECT_TRUE(route.unreachable.empty()) << route.unreachable.front();
  // A careful driver at about 12 km/h, with time to set the heading and fill the bar,
  // needs less than four fifths of the target time for the three stars.
  const auto row = flow::levelRow(mode(), level());
  ASSERT_TRUE(row);
  const float seconds = route.length() / (12.0f / 3.6f) + (row->turnAround ? 8.0f : 3.0f) + 2.0f;
  EXPECT_LT(seconds, 0.8f * row->targetTime) << route.length() << " m";
}

PlanBox footprint(const CourseObject& car) { return {car.where.at, parkedCarSize(car.model) * 0.5f, car.yaw}; }
PlanBox planRect(const carpark::Rect& r) {
  return {{r.centerX(), r.centerZ()}, {(r.x1 - r.x0) / 2, (r.z1 - r.z0) / 2}, 0.0f};
}

// The strips the planned route sweeps on its way to the markers and into the bay, for the widest car with a
// quarter metre each side (in the bay itself and its mouth the neighbours are the course's to set: the
// difficulty table measures them).
struct RouteSweep {
  PlanBox box;
  int floor = 1;
  glm::vec2 at{0.0f};
};
std::vector<RouteSweep> routeSweeps(const Course& c, int mode, int level) {
  std::vector<RouteSweep> out;
  const auto start = courseStartSpot(mode, level);
  if (!start) return out;
  const CourseRoute route = planCourseRoute(c, carParkCourseWorld(), *start);
  float widest = 0.0f;
  for (int m = 0; m < kPlayerCarModels; ++m) widest = std::max(widest, playerCarSettings(m).bodySize.x);
  PlanBox bayRoom = bayBox(*c.bays().front());
  bayRoom.half.y += CoursePlannerSettings{}.clearance;
  const int bayFloor = c.bays().front()->where.floor;
  for (const auto& leg : route.legs)
    for (size_t p = 1; p < leg.size(); ++p) {
      if (leg[p].floor != leg[p - 1].floor) continue;
      if (leg[p].floor == bayFloor && bayRoom.contains(leg[p].at)) continue;
      const glm::vec2 d = leg[p].at - leg[p - 1].at;
      out.push_back({{(leg[p].at + leg[p - 1].at) * 0.5f,
                      {widest / 2 + 0.25f, glm::length(d) / 2 + widest / 2},
                      glm::degrees(std::atan2(d.x, d.y))},
                     leg[p].floor,
                     leg[p].at});
    }
  return out;
}

// Most bays of every floor the course drives on hold a car; the cars keep apart; the filled ones keep out of the
// lanes and the ramps' mouths; and none stands where the route to the markers and the bay sweeps, for the widest car
// (in the bay itself the neighbours may stand as close as its lines).
TEST_P(ShippedCourse, AFullCarParkLeavesTheLanesTheRampMouthsAndTheRouteClear) {
  ASSERT_TRUE(entry().course);
  const Course& c = *entry().course;
  std::vector<const CourseObject*> cars;
  for (const auto& o : c.objects)
    if (o.kind == CourseObjectKind::ParkedCar) cars.push_back(&o);
  std::set<int> floors;
  for (const CoursePoint& m : c.markers) floors.insert(m.floor);
  for (const int floor : floors) {
    int taken = 0;
    for (const auto* car : cars) taken += car->filled && car->where.floor == floor ? 1 : 0;
    const float share = static_cast<float>(taken) / static_cast<float>(carpark::bayCount(floor - 1));
    EXPECT_GE(share, 0.55f) << "floor " << floor;
    EXPECT_LE(share, 0.85f) << "floor " << floor;
  }
  for (size_t i = 0; i < cars.size(); ++i) {
    const PlanBox a = footprint(*cars[i]);
    for (size_t k = i + 1; k < cars.size(); ++k) {
      if (cars[k]->where.floor == cars[i]->where.floor) {
        EXPECT_FALSE(overlaps(a, footprint(*cars[k]))) << "cars " << i << " and " << k;
      }
    }
    if (!cars[i]->filled) continue;
    for (const auto& lane : carpark::kLanes) EXPECT_FALSE(overlaps(a, planRect(lane.area))) << "car " << i << " in a lane";
    for (const auto& mouth : {carpark::kWestLanding, carpark::kEastLanding, carpark::kRampStripWithWalls})
      EXPECT_FALSE(overlaps(a, planRect(mouth))) << "car " << i << " at a ramp";
  }
  for (const RouteSweep& s : routeSweeps(c, mode(), level()))
    for (const auto* car : cars) {
      if (car->where.floor == s.floor) {
        ASSERT_FALSE(overlaps(s.box, footprint(*car))) << "a parked car on the route at " << s.at.x << ", " << s.at.y;
      }
    }
}

// The stretches of lane a car drives along between walls of parked cars: each cross aisle, and each aisle between
// two cross aisles (where they cross, there is room round anything). Whether each runs along z.
std::vector<std::pair<carpark::Rect, bool>> narrowStretches() {
  std::vector<std::pair<carpark::Rect, bool>> out;
  std::vector<carpark::Rect> cross;
  for (const auto& lane : carpark::kLanes) {
    const carpark::Rect& r = lane.area;
    if (r.x1 - r.x0 > r.z1 - r.z0) {
      cross.push_back(r);
      out.emplace_back(r, false);
    }
  }
  std::sort(cross.begin(), cross.end(), [](const auto& p, const auto& q) { return p.z0 < q.z0; });
  for (const auto& lane : carpark::kLanes) {
    const carpark::Rect& r = lane.area;
    if (r.x1 - r.x0 > r.z1 - r.z0) continue;
    for (size_t k = 1; k < cross.size(); ++k) out.emplace_back(carpark::Rect{r.x0, cross[k - 1].z1, r.x1, cross[k].z0}, true);
  }
  return out;
}

// The widest strip a stretch of lane leaves free beside a box standing in it, across the stretch (all of it if the
// box stands elsewhere).
float laneLeftFree(const carpark::Rect& lane, bool alongZ, const PlanBox& box) {
  float lo = 1e9f, hi = -1e9f, alo = 1e9f, ahi = -1e9f;
  for (const glm::vec2 c : box.corners()) {
    lo = std::min(lo, alongZ ? c.x : c.y);
    hi = std::max(hi, alongZ ? c.x : c.y);
    alo = std::min(alo, alongZ ? c.y : c.x);
    ahi = std::max(ahi, alongZ ? c.y : c.x);
  }
  const float l0 = alongZ ? lane.x0 : lane.z0, l1 = alongZ ? lane.x1 : lane.z1;
  const float a0 = alongZ ? lane.z0 : lane.x0, a1 = alongZ ? lane.z1 : lane.x1;
  if (hi <= l0 || lo >= l1 || ahi <= a0 || alo >= a1) return l1 - l0;
  return std::max(lo - l0, l1 - hi);
}

// Traffic never closes the way for good: a car whose route ends stands there from then on, so it must come to rest
// off the way the route sweeps and leave any lane it stands in wide enough for the widest car to pass with the
// planner's room each side; and no two traffic cars drive at each other along one lane, where each would stop for
// the other and neither would move again.
TEST_P(ShippedCourse, TrafficNeverComesToRestOnTheRouteNorMeetsTrafficHeadOn) {
  ASSERT_TRUE(entry().course);
  const Course& c = *entry().course;
  const auto sweeps = routeSweeps(c, mode(), level());
  float widest = 0.0f;
  for (int m = 0; m < kPlayerCarModels; ++m) widest = std::max(widest, playerCarSettings(m).bodySize.x);
  const float passable = widest + 2.0f * 0.45f;
  for (size_t i = 0; i < c.traffic.size(); ++i) {
    const auto rest = trafficRestingBox(c.traffic[i]);
    if (!rest) continue;
    for (const auto& [lane, alongZ] : narrowStretches())
      EXPECT_GE(laneLeftFree(lane, alongZ, *rest), passable)
          << "traffic[" << i << "] comes to rest across the lane at " << lane.x0 << ".." << lane.x1 << ", " << lane.z0
          << ".." << lane.z1;
    for (const RouteSweep& s : sweeps) {
      if (s.floor == c.traffic[i].start.floor) {
        ASSERT_FALSE(overlaps(s.box, *rest)) << "traffic[" << i << "] comes to rest on the route at " << s.at.x << ", "
                                             << s.at.y;
      }
    }
  }
  // Two legs meet head on where they run against each other side by side closer than two cars' width.
  const auto legs = [](const CourseTraffic& t) {
    std::vector<std::pair<glm::vec2, glm::vec2>> out;
    glm::vec2 from = t.start.at;
    for (const glm::vec2 to : t.route) out.emplace_back(std::exchange(from, to), to);
    return out;
  };
  for (size_t i = 0; i < c.traffic.size(); ++i)
    for (size_t k = i + 1; k < c.traffic.size(); ++k) {
      if (c.traffic[i].start.floor != c.traffic[k].start.floor) continue;
      for (const auto& [a0, a1] : legs(c.traffic[i]))
        for (const auto& [b0, b1] : legs(c.traffic[k])) {
          const glm::vec2 da = a1 - a0;
          const glm::vec2 db = b1 - b0;
          if (glm::length(da) < 0.1f || glm::length(db) < 0.1f) continue;
          const glm::vec2 u = glm::normalize(da);
          if (glm::dot(u, glm::normalize(db)) > -0.7f) continue;
          const float across = std::fabs(u.x * (b0 - a0).y - u.y * (b0 - a0).x);
          const float s0 = glm::dot(b0 - a0, u);
          const float s1 = glm::dot(b1 - a0, u);
          const bool sideBySide = std::max(s0, s1) > 0.0f && std::min(s0, s1) < glm::length(da);
          EXPECT_FALSE(across < 2.0f * trafficCarSettings().bodySize.x + 0.5f && sideBySide)
              << "traffic[" << i << "] and traffic[" << k << "] meet head on";
        }
    }
}

TEST_P(ShippedCourse, TheBayFitsTheBiggestCarWithRoomEachSide) {
  ASSERT_TRUE(entry().course);
  float width = 0.0f, length = 0.0f;
  for (int m = 0; m < kPlayerCarModels; ++m) {
    width = std::max(width, playerCarSettings(m).bodySize.x);
    length = std::max(length, playerCarSettings(m).bodySize.z);
  }
  const auto bays = entry().course->bays();
  ASSERT_EQ(bays.size(), 1u);
  EXPECT_GE((kBaySize.x - width) / 2, 0.3f);
  EXPECT_GE((kBaySize.y - length) / 2, 0.5f);
}

TEST_P(ShippedCourse, WokenGroupsShowOneParkingPlaceTheMarkersAndTheTraffic) {
  ASSERT_TRUE(entry().course);
  engine::Engine& e = scene();
  engine::GameObject* obstacles = e.findIncludingInactive(obstacleGroupName(index()));
  engine::GameObject* checkpoints = e.findIncludingInactive(checkPointGroupName(index()));
  ASSERT_TRUE(obstacles && checkpoints);
  for (int i = 0; i < kCourseCount; ++i) {
    EXPECT_FALSE(e.findIncludingInactive(obstacleGroupName(i))->activeInHierarchy());
    EXPECT_FALSE(e.findIncludingInactive(checkPointGroupName(i))->activeInHierarchy());
  }
  obstacles->setActive(true);
  checkpoints->setActive(true);
  e.step(1.0 / 60.0);
  EXPECT_EQ(e.findAllWithTag("ParkingPlace").size(), 1u);
  size_t markers = 0;
  for (auto* t : checkpoints->transform().descendants()) {
    if (t->gameObject().name() != "Star Yellow") continue;
    ++markers;
    ASSERT_GT(t->childCount(), 0);
    auto& first = t->child(0)->gameObject();
    ASSERT_NE(first.getComponent<engine::BoxCollider>(), nullptr);
    EXPECT_TRUE(first.getComponent<engine::BoxCollider>()->isTrigger());
    EXPECT_NE(first.getComponent<engine::AnimatedMarker>(), nullptr);
  }
  EXPECT_EQ(markers, entry().course->markers.size());
  const auto traffic = e.findAllWithTag("AICar");
  EXPECT_EQ(traffic.size(), entry().course->traffic.size());
  for (auto* car : traffic) {
    EXPECT_TRUE(car->transform().isChildOf(obstacles->transform()));
    EXPECT_FALSE(car->getComponent<AICarDriving>()->Path.empty());
  }
  for (auto* trigger : obstacles->getComponentsInChildren<StartCar>()) EXPECT_NE(trigger->AICar, nullptr);
  obstacles->setActive(false);
  checkpoints->setActive(false);
  e.step(1.0 / 60.0);
  EXPECT_TRUE(e.findAllWithTag("ParkingPlace").empty());
}

INSTANTIATE_TEST_SUITE_P(AllThirty, ShippedCourse, ::testing::Range(0, kCourseCount),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return fmt::format("course_{}_{:02}", info.param / 10 + 1, info.param % 10 + 1);
                         });

// A broken course among good ones: its faults come back named, its groups are built
// empty, and every other course is read and built as usual.
TEST(ShippedCourses, ABrokenFileSpoilsOnlyItsOwnCourse) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::path(::testing::TempDir()) / "broken-courses";
  fs::remove_all(dir);
  fs::create_directories(dir);
  for (const auto& f : fs::directory_iterator(shippedCourseDir())) fs::copy_file(f.path(), dir / f.path().filename());
  { std::ofstream(dir / "course-2-04.json") << "{\"mode\": 2, \"level\": 4,\n\"markers\": [\n"; }
  // Course 1-2 without its parking place: still read, but faulty.
  std::string text;
  {
    std::ifstream in(dir / "course-1-02.json");
    text.assign(std::istreambuf_iterator<char>(in), {});
  }
  const auto at = text.find("{\"kind\": \"ParkingPlace\"");
  ASSERT_NE(at, std::string::npos);
  text.erase(at, text.find('\n', at) - at + 1);
  std::ofstream(dir / "course-1-02.json") << text;

  const CourseSet set = loadCourses(dir.string(), carParkCourseWorld(), courseStartSpot);
  EXPECT_EQ(logCourseFaults(set), 2);
  EXPECT_FALSE(set[13].course);
  ASSERT_FALSE(set[13].faults.empty());
  EXPECT_NE(set[13].faults[0].find("course-2-04.json: course ?: (file): not valid JSON"), std::string::npos)
      << set[13].faults[0];
  ASSERT_TRUE(set[1].course);
  ASSERT_EQ(set[1].faults.size(), 1u);
  EXPECT_NE(set[1].faults[0].find("course 1-2: objects: missing \"ParkingPlace\""), std::string::npos);
  for (int i = 0; i < kCourseCount; ++i) {
    if (i == 1 || i == 13) continue;
    EXPECT_TRUE(set[static_cast<size_t>(i)].faults.empty()) << i;
  }

  engine::Engine e;
  e.registerScene("Courses", [&set](engine::Engine& x) { buildCourses(x, carParkCourseWorld(), set); });
  e.loadSceneNow("Courses");
  e.step(1.0 / 60.0);
  ASSERT_NE(e.findIncludingInactive("AllCheckPoint13"), nullptr);
  EXPECT_EQ(e.findIncludingInactive("AllCheckPoint13")->transform().childCount(), 0);
  EXPECT_EQ(e.findIncludingInactive("ObstaclePoint13")->transform().childCount(), 0);
  EXPECT_GT(e.findIncludingInactive("AllCheckPoint12")->transform().childCount(), 3);
  // A course that was read but fails its checks is not built either.
  EXPECT_EQ(e.findIncludingInactive("AllCheckPoint1")->transform().childCount(), 0);
  EXPECT_EQ(e.findIncludingInactive("ObstaclePoint1")->transform().childCount(), 0);
  fs::remove_all(dir);
}

} // namespace
