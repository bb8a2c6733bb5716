// The guide arrow over the player car: what it points at through the attempt,
// the way to another floor, and when it hides.
#include "CourseFixture.h"

#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "playarea/GuideArrow.h"
#include "world/CarCamera.h"
#include "world/CarParkLayout.h"

namespace {

namespace cp = world::carpark;

struct Guide : CourseFixture {
  GuideArrow& arrow() { return *e.findObjectOfType<GuideArrow>(true); }
  glm::vec3 carAt() { return car().transform().position(); }
  // Puts a marker (or the bay) at a heading from the car, on the car's floor.
  void placeAt(engine::GameObject* o, float yawDegrees, float distance = 12.0f) {
    // Heading 0 is +z and 90 is +x, hence sine for x and cosine for z: 90 degrees at distance 12
    // gives an offset of (12, 0, 0).
    const float r = glm::radians(yawDegrees);
    o->transform().setPosition(carAt() + glm::vec3(std::sin(r), 0.0f, std::cos(r)) * distance);
  }
  // Smallest angle between two headings, across the wrap at 360: for 359 and 1 the difference is
  // 358, and 360 - 358 gives 2.
  static float headingError(float a, float b) {
    const float d = std::fmod(std::abs(a - b), 360.0f);
    return std::min(d, 360.0f - d);
  }
};

TEST_F(Guide, PointsAtTheCurrentMarkerThenTheNextThenTheBay) {
  start();
  PlayArea& p = pa();
  ASSERT_EQ(p.CheckPoint.size(), 4u);
  const float headings[] = {0.0f, 270.0f, 180.0f, 45.0f};
  for (std::size_t i = 0; i < 4; ++i) placeAt(p.CheckPoint[i], headings[i]);
  placeAt(p.ParkingPlace, 135.0f);
  // Five rounds for four markers: in the last one, with all of them passed, the arrow must point
  // at the bay.
  for (int passed = 0; passed <= 4; ++passed) {
    // The arrow turns gradually, so it gets half a second to reach each new heading before its yaw
    // is read.
    frames(30);
    const float want = passed < 4 ? headings[passed] : 135.0f;
    EXPECT_EQ(arrow().target(), passed < 4 ? p.CheckPoint[static_cast<std::size_t>(passed)] : p.ParkingPlace);
    EXPECT_LT(headingError(arrow().yaw(), want), 2.0f) << "after " << passed << " passes";
    EXPECT_NEAR(arrow().tilt(), 0.0f, 0.1f);
    EXPECT_TRUE(arrow().shown());
    // It floats over the car's roof.
    const glm::vec3 a = arrow().drawing()->transform().position();
    EXPECT_GT(a.y, carAt().y + 1.2f);
    EXPECT_LT(glm::length(glm::vec2(a.x - carAt().x, a.z - carAt().z)), 1.0f);
    p.EnableDisable();
  }
}

TEST_F(Guide, TurnsSmoothlyRatherThanJumping) {
  start();
  placeAt(pa().CheckPoint[0], 90.0f);
  placeAt(pa().CheckPoint[1], 270.0f);
  frames(10);
  pa().EnableDisable();
  frames(1);
  // Measured from the old heading after a single frame. The next marker is 180 degrees away, so a
  // jump would show as 180 and an arrow that had not begun to turn as 0.
  const float firstStep = headingError(arrow().yaw(), 90.0f);
  EXPECT_GT(firstStep, 1.0f);
  EXPECT_LT(firstStep, 45.0f);
  frames(60);
  EXPECT_LT(headingError(arrow().yaw(), 270.0f), 1.0f);
}

TEST_F(Guide, HidesInTheInCarViewAndWhenTheAttemptIsOver) {
  start();
  frames(2);
  EXPECT_TRUE(arrow().shown());
  carCamera().ChangeCameraAngle(CarCamera::kInCarView);
  frames(1);
  EXPECT_FALSE(arrow().shown());
  carCamera().ChangeCameraAngle(CarCamera::kTopView);
  frames(1);
  EXPECT_TRUE(arrow().shown());
  // Set directly, so the hiding is shown to depend on the flag and not on the win or loss
  // sequences.
  pa().GameOver = true;
  frames(1);
  EXPECT_FALSE(arrow().shown());
  EXPECT_EQ(arrow().target(), nullptr);
}

TEST_F(Guide, FromTheChaseViewItsFaceIsSeenAtASlantWhicheverWayItPoints) {
  start();
  // 0 points straight away from the camera behind the car, 180 straight at it.
  for (const float heading : {0.0f, 30.0f, 90.0f, 180.0f, 270.0f}) {
    placeAt(pa().CheckPoint[0], heading, 20.0f);
    // Leaves time for the arrow to turn and for the camera behind the car to settle.
    frames(90);
    const engine::Camera* view = engine::Camera::active(e);
    ASSERT_NE(view, nullptr);
    const engine::Transform& t = arrow().drawing()->transform();
    const glm::vec3 sight = glm::normalize(view->transform().position() - t.position());
    const glm::vec3 face = t.rotation() * glm::vec3(0, 1, 0);
    // The absolute value lets either side of the arrow face the camera. A result of 0 would mean
    // seeing it edge-on; 0.45 asks for a slant of at least about 27 degrees.
    EXPECT_GT(std::abs(glm::dot(face, sight)), 0.45f) << "pointing at " << heading;
    // Whatever it leans, it still points the way to go.
    const glm::vec3 tip = t.rotation() * glm::vec3(0, 0, 1);
    // Taking the angle from x and z alone leaves out the tip's height, so the lean does not count
    // as a heading error.
    EXPECT_LT(headingError(glm::degrees(std::atan2(tip.x, tip.z)), heading), 3.0f) << "pointing at " << heading;
  }
}

TEST_F(Guide, OnScreenItTurnsAsFarAsTheTargetLiesOffTheViewsHeading) {
  start();
  constexpr int kW = 1032, kH = 600;
  // A target a little to either side of straight ahead, then further off, then behind (turns from the
  // car's heading, which the settled chase view shares); in the chase and the top view.
  const float carYaw = car().transform().eulerAngles().y;
  for (const int view : {4, CarCamera::kTopView})
    for (const float turn : {-2.0f, 2.0f, 10.0f, -30.0f, 60.0f, -120.0f, 150.0f}) {
      carCamera().ChangeCameraAngle(view);
      placeAt(pa().CheckPoint[0], carYaw + turn, 20.0f);
      frames(90);
      const engine::Camera* lens = engine::Camera::active(e);
      ASSERT_NE(lens, nullptr);
      const engine::Transform& t = arrow().drawing()->transform();
      const auto screen = [&](glm::vec3 p) { return glm::vec2(lens->worldToScreenPoint(p, kW, kH)); };
      const glm::vec2 way = screen(t.position() + t.rotation() * glm::vec3(0, 0, 0.5f)) -
                            screen(t.position() + t.rotation() * glm::vec3(0, 0, -0.42f));
      // The way the screen's up points on the ground (the top view has the car's heading to its left).
      const glm::vec3 up = lens->transform().forward() + lens->transform().up();
      const float off = arrow().yaw() - glm::degrees(std::atan2(up.x, up.z));
      const float drawn = glm::degrees(std::atan2(way.x, way.y));
      EXPECT_LT(headingError(drawn, off), 6.0f) << "view " << view << ": a target " << off
                                                << " degrees off the view's heading is drawn at " << drawn << " degrees";
      EXPECT_LT(headingError(arrow().yaw(), carYaw + turn), 10.0f); // the car creeps a little: nearly the turn
    }
}

TEST_F(Guide, TheInCarViewHasItsOwnSmallPointerAheadOfTheDriver) {
  start();
  placeAt(pa().CheckPoint[0], car().transform().eulerAngles().y + 40.0f, 20.0f);
  carCamera().ChangeCameraAngle(CarCamera::kInCarView);
  frames(30);
  EXPECT_FALSE(arrow().shown());
  ASSERT_TRUE(arrow().pointerShown());
  const engine::Camera* lens = engine::Camera::active(e);
  ASSERT_NE(lens, nullptr);
  const engine::Transform& p = arrow().pointer()->transform();
  // In sight, in the middle over the line of sight, and pointing the way (40 degrees right shows to the right).
  const glm::vec3 on = lens->worldToScreenPoint(p.position(), 1032, 600);
  EXPECT_GT(on.z, 0.5f);
  EXPECT_NEAR(on.x, 516.0f, 60.0f);
  EXPECT_GT(on.y, 320.0f);
  EXPECT_LT(on.y, 460.0f);
  const glm::vec3 tip = lens->worldToScreenPoint(p.position() + p.rotation() * glm::vec3(0, 0, 0.5f), 1032, 600);
  EXPECT_GT(tip.x, on.x);
  carCamera().ChangeCameraAngle(4);
  frames(1);
  EXPECT_FALSE(arrow().pointerShown());
  EXPECT_TRUE(arrow().shown());
}

TEST_F(Guide, ItHasNoColliderSoNoRayMeetsIt) {
  start();
  frames(2);
  ASSERT_NE(arrow().drawing(), nullptr);
  EXPECT_EQ(arrow().drawing()->getComponent<engine::Collider>(), nullptr);
  // As a child it would also inherit the car's turns and scale.
  EXPECT_FALSE(arrow().drawing()->transform().isChildOf(car().transform()));
}

TEST(GuideWay, AnotherFloorIsReachedByItsRamp) {
  const float f0 = cp::kFloorHeight[0], f1 = cp::kFloorHeight[1], f2 = cp::kFloorHeight[2];
  const cp::Rect& s = cp::kRampStrip;
  // Points 2 units beyond either end of the ramp strip. The foot is on the west side and the top
  // on the east.
  const float west = s.x0 - 2.0f, east = s.x1 + 2.0f, mid = s.centerZ();
  struct Case {
    const char* what;
    glm::vec3 from, to, want;
  };
  // The expected point keeps the height of `from` whenever it is a ramp end, so the arrow stays
  // level. From floor 2 to floor 0 the first goal is the top of the ramp on floor 2, one floor at
  // a time. On the ramp itself the target's height decides which end is meant, and outside the car
  // park the target comes back unchanged.
  const Case cases[] = {
      {"same floor", {0, f1, -20}, {30, f1, 40}, {30, f1, 40}},
      {"up: to the ramp's foot", {0, f0, -20}, {30, f1, 40}, {west, f0, mid}},
      {"down: to the ramp's top", {0, f2, -20}, {30, f0, 40}, {east, f2, mid}},
      {"on the ramp, climbing", {10, (f0 + f1) / 2, mid}, {30, f1, 40}, {east, (f0 + f1) / 2, mid}},
      {"on the ramp, going down", {10, (f0 + f1) / 2, mid}, {30, f0, 40}, {west, (f0 + f1) / 2, mid}},
      {"at the foot: up the ramp", {west - 1, f0, mid}, {30, f1, 40}, {east, f0, mid}},
      {"outside the car park", {0, 0, 0}, {0, 8, 30}, {0, 8, 30}},
  };
  for (const Case& c : cases) {
    const glm::vec3 got = GuideArrow::wayPoint(c.from, c.to);
    EXPECT_NEAR(got.x, c.want.x, 1e-3f) << c.what;
    EXPECT_NEAR(got.y, c.want.y, 1e-3f) << c.what;
    EXPECT_NEAR(got.z, c.want.z, 1e-3f) << c.what;
  }
}

} // namespace
