// The planner on small grounds built from colliders: the cases a parking
// course is made of, and a goal it must give up on at once.
#include "autopilot/GridBuilder.h"
#include "autopilot/HybridAStar.h"
#include "autopilot/RoutePlanner.h"

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"

#include <gtest/gtest.h>

namespace {

using autopilot::Goal;
using autopilot::Pose;

constexpr float kDeg = 3.14159265f / 180.0f;

// The long coupe: 4.10 m x 1.74 m, 2.60 m between the axles.
autopilot::CarShape coupe() {
  autopilot::CarShape c;
  c.axleZ = -1.3f;
  c.wheelbase = 2.6f;
  c.halfTrack = 0.81f;
  c.halfWidth = 0.87f;
  c.front = 3.35f;
  c.back = 0.75f;
  c.minRadius = 5.06f;
  c.margin = 0.2f;
  return c;
}

class PlannerTest : public ::testing::Test {
protected:
  void SetUp() override { box({60, 1, 60}, {0, -0.5f, 0}); }
  void box(glm::vec3 size, glm::vec3 at, float yaw = 0.0f) {
    auto& o = e.createObject("Box");
    o.transform().setPosition(at);
    o.transform().setEulerAngles({0, yaw, 0});
    o.addComponent<engine::BoxCollider>(size);
  }
  // A parked car, as the planner sees one: a box of a car's size.
  void parkedCar(float x, float z, float yawDeg = 0.0f) { box({1.8f, 1.5f, 4.2f}, {x, 0.75f, z}, yawDeg); }

  autopilot::SearchResult plan(Pose startOrigin, const Goal& g) {
    grid = autopilot::buildGrid(e, {});
    autopilot::HybridAStar search(grid, coupe());
    const Pose rear = coupe().rearOf(startOrigin);
    return search.search(rear, grid.layerAt(rear.x, 0.0f, rear.z), 0, g);
  }
  static int reversals(const autopilot::SearchResult& r) {
    int n = 0;
    for (size_t i = 1; i < r.path.size(); ++i) n += r.path[i].direction != r.path[i - 1].direction;
    return n;
  }
  static Goal park(glm::vec2 c, glm::vec2 he, float yawDeg, float headingDeg) {
    Goal g;
    g.kind = Goal::Kind::Park;
    g.center = c;
    g.halfExtents = he;
    g.yaw = yawDeg * kDeg;
    g.headings = {{headingDeg * kDeg, 20.0f * kDeg}};
    return g;
  }

  engine::Engine e;
  autopilot::LayeredGrid grid;
};

TEST_F(PlannerTest, StraightRunTouchesTheMarkerAhead) {
  Goal g;
  g.center = {0, 20};
  g.halfExtents = {1.5f, 0.5f};
  const auto r = plan({0, 0, 0}, g);
  ASSERT_TRUE(r.found) << r.reason;
  EXPECT_EQ(reversals(r), 0);
  const Pose end = r.path.back().rear;
  EXPECT_NEAR(end.x, 0.0f, 0.3f);
  EXPECT_NEAR(end.yaw, 0.0f, 0.05f);
  EXPECT_GT(end.z, 16.0f); // the bumper reached it
}

TEST_F(PlannerTest, ParallelParksBetweenTwoCars) {
  // A wall along the kerb, two cars parked along it with a gap of 7.6 m between them (1.85 car lengths).
  box({0.3f, 1.0f, 40.0f}, {3.7f, 0.5f, 0.0f});
  parkedCar(2.2f, -5.9f);
  parkedCar(2.2f, 5.9f);
  const Goal g = park({2.2f, 0.0f}, {1.3f, 3.2f}, 0.0f, 0.0f);
  const auto r = plan({-2.0f, -12.0f, 0.0f}, g);
  ASSERT_TRUE(r.found) << r.reason;
  EXPECT_GE(reversals(r), 1);
  autopilot::HybridAStar check(grid, coupe());
  EXPECT_TRUE(check.reached(r.path.back().rear, r.path.back().layer, g));
  // The search checks the car every 0.2 m; between checks it keeps all but a few centimetres of its margin.
  autopilot::CarShape nearly = coupe();
  nearly.margin -= 0.06f;
  const autopilot::FootprintChecker clear(grid, nearly);
  for (size_t i = 0; i < r.path.size(); ++i) ASSERT_TRUE(clear.fits(r.path[i].layer, r.path[i].rear)) << i;
}

TEST_F(PlannerTest, ReversesIntoABayBetweenCars) {
  // Bays facing south along z = 6; the goal wants the car nose out (yaw 180), so it backs in.
  for (float x : {-6.0f, -3.0f, 3.0f, 6.0f}) parkedCar(x, 8.0f);
  box({20.0f, 1.0f, 0.3f}, {0.0f, 0.5f, 10.5f});
  const Goal g = park({0.0f, 8.0f}, {1.3f, 2.6f}, 0.0f, 180.0f);
  const auto r = plan({-8.0f, -2.0f, 90.0f * kDeg}, g);
  ASSERT_TRUE(r.found) << r.reason;
  EXPECT_EQ(r.path.back().direction, -1);
  autopilot::HybridAStar check(grid, coupe());
  EXPECT_TRUE(check.reached(r.path.back().rear, r.path.back().layer, g));
}

TEST_F(PlannerTest, WalledInGoalAnswersNoneWithoutSearching) {
  for (float s : {-1.0f, 1.0f}) {
    box({12.0f, 2.0f, 0.4f}, {0.0f, 1.0f, 15.0f + 6.0f * s});
    box({0.4f, 2.0f, 12.0f}, {6.0f * s, 1.0f, 15.0f});
  }
  const Goal g = park({0.0f, 15.0f}, {1.3f, 2.6f}, 0.0f, 0.0f);
  const auto r = plan({0, 0, 0}, g);
  EXPECT_FALSE(r.found);
  EXPECT_EQ(r.reason, "no way round the obstacles");
  EXPECT_EQ(r.expanded, 0);
}

// Left standing beside a wall, closer than the margin the planner keeps: the car drives out of it
// on a smaller margin first (it stands there, so it fits), then keeps the whole margin.
class StartInsideTheMargin : public PlannerTest, public ::testing::WithParamInterface<float> {};

TEST_P(StartInsideTheMargin, PlansAWayOut) {
  const float gap = GetParam(); // m between the car's side and the wall
  const autopilot::CarShape car = coupe();
  box({0.4f, 1.5f, 40.0f}, {car.halfWidth + gap + 0.2f, 0.75f, 5.0f});
  parkedCar(0.0f, 7.0f); // and a car ahead: it must steer away from the wall at once
  Goal g;
  g.center = {-5.0f, 16.0f};
  g.halfExtents = {1.5f, 0.5f};
  grid = autopilot::buildGrid(e, {});
  const Pose rear = car.rearOf({0.0f, 0.0f, 0.0f});
  const autopilot::RoutePlan r = autopilot::planRoute(grid, car, rear, grid.layerAt(rear.x, 0.0f, rear.z), 0, {g});
  ASSERT_TRUE(r.ok) << r.reason;
  // Out of the margin within a few metres, and never into the wall.
  autopilot::CarShape body = car;
  body.margin = -0.1f;
  const autopilot::FootprintChecker touches(grid, body);
  const autopilot::FootprintChecker keeps(grid, car);
  float driven = 0.0f, lastInside = 0.0f;
  for (size_t i = 1; i < r.points.size(); ++i) {
    const auto& p = r.points[i];
    driven += std::hypot(p.rear.x - r.points[i - 1].rear.x, p.rear.z - r.points[i - 1].rear.z);
    ASSERT_TRUE(touches.fits(p.layer, p.rear)) << "into the wall at " << driven << " m";
    if (!keeps.fits(p.layer, p.rear)) lastInside = driven;
  }
  EXPECT_LT(lastInside, 5.5f);
}

INSTANTIATE_TEST_SUITE_P(Gaps, StartInsideTheMargin, ::testing::Values(0.05f, 0.15f));

} // namespace
