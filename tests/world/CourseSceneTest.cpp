// A course built into a scene: its two groups wait inactive under their
// names; woken, they hold the markers with their triggers and animation, one
// solid parking place flush with the floor, obstacles and traffic.
#include "engine/anim/AnimatedMarker.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "world/AICarDriving.h"
#include "world/CourseBuilder.h"
#include "world/CourseLoader.h"
#include "world/StartCar.h"
#include "world/TrafficCar.h"

#include "CourseFixture.h"

#include <gtest/gtest.h>

namespace {

using namespace world;
using namespace coursefixture;

// Gives each test a running scene with two levels' groups: index 3 built from the good course,
// index 4 from no course at all. The groups are still inactive when a test begins, so a test wakes
// the ones it needs and steps a frame before it looks.
struct CourseSceneTest : ::testing::Test {
  engine::Engine e;
  Course course;
  void SetUp() override {
    auto load = parseCourse(kGood, "course-1-04.json");
    // A fatal failure in SetUp keeps the test body from running, so no test goes on with an empty
    // course.
    ASSERT_TRUE(load.course);
    course = *load.course;
    // The scene is built when it is loaded, not here, and reads the fixture's course through a
    // pointer. The course must therefore be filled in before the load below.
    e.registerScene("Course", [this](engine::Engine& en) {
      const CourseWorld w = smallPark();
      buildCourseGroups(en, w, 3, &course);
      buildCourseGroups(en, w, 4, nullptr);
    });
    e.loadSceneNow("Course");
    e.step(1.0 / 60.0);
  }
  // Looks among inactive objects too, because the groups sleep until a test wakes them.
  engine::GameObject& group(const std::string& name) {
    engine::GameObject* g = e.findIncludingInactive(name);
    EXPECT_NE(g, nullptr) << name;
    return *g;
  }
};

// The tag searches must come back empty while the groups sleep, so a level's bay and obstacles do
// not show before it is chosen. With all four groups awake there is still just one bay, as index 4
// has no course.
TEST_F(CourseSceneTest, GroupsWaitInactiveAndOnlyTheWokenLevelHasAParkingPlace) {
  for (const char* name : {"ObstaclePoint3", "AllCheckPoint3", "ObstaclePoint4", "AllCheckPoint4"})
    EXPECT_FALSE(group(name).activeInHierarchy()) << name;
  EXPECT_TRUE(e.findAllWithTag("ParkingPlace").empty());
  EXPECT_TRUE(e.findAllWithTag("Obstacle").empty());

  group("ObstaclePoint3").setActive(true);
  group("AllCheckPoint3").setActive(true);
  group("ObstaclePoint4").setActive(true);
  group("AllCheckPoint4").setActive(true);
  e.step(1.0 / 60.0);
  const auto bays = e.findAllWithTag("ParkingPlace");
  ASSERT_EQ(bays.size(), 1u);
  // Solid, bay-sized, its top a centimetre above the floor it lies on.
  auto* slab = bays[0]->getComponent<engine::BoxCollider>();
  ASSERT_NE(slab, nullptr);
  EXPECT_FALSE(slab->isTrigger());
  EXPECT_NEAR(slab->size().x, kBaySize.x, 1e-4f);
  // The bay size is a plan size: its y is the length along the world's z.
  EXPECT_NEAR(slab->size().z, kBaySize.y, 1e-4f);
  // Height of the slab's upper face: the object's position, plus the collider's offset, plus half
  // its thickness.
  const float top = bays[0]->transform().position().y + slab->center().y + slab->size().y / 2;
  EXPECT_NEAR(top, 0.01f, 1e-3f);
  EXPECT_TRUE(bays[0]->transform().isChildOf(group("AllCheckPoint3").transform()));
  // Drawn by a child, with the arrow of heading 180.
  EXPECT_NE(bays[0]->transform().find("BayArrow"), nullptr);
  EXPECT_EQ(bays[0]->getComponent<engine::MeshRenderer>(), nullptr);
}

// Checks the stars as built, then arms the first one and retires it again, with the second left
// unarmed as the measure to compare against.
TEST_F(CourseSceneTest, MarkersInOrderEachWithATriggerAndItsAnimationOnTheFirstChild) {
  auto& checkpoints = group("AllCheckPoint3");
  checkpoints.setActive(true);
  e.step(1.0 / 60.0);
  // Collected in the order the hierarchy is walked, which must be the order of the course, since
  // star i is compared with marker i below.
  std::vector<engine::GameObject*> markers;
  for (auto* t : checkpoints.transform().descendants())
    if (t->gameObject().name() == "Star Yellow") markers.push_back(&t->gameObject());
  ASSERT_EQ(markers.size(), course.markers.size());
  for (size_t i = 0; i < markers.size(); ++i) {
    const glm::vec3 p = markers[i]->transform().position();
    EXPECT_NEAR(p.x, course.markers[i].at.x, 1e-4f);
    EXPECT_NEAR(p.z, course.markers[i].at.y, 1e-4f);
    // The trigger and the animation sit on the star's first child, so whatever is put before that
    // child would break the lookup here.
    engine::Transform* first = markers[i]->transform().child(0);
    ASSERT_NE(first, nullptr);
    auto* trigger = first->gameObject().getComponent<engine::BoxCollider>();
    ASSERT_NE(trigger, nullptr);
    EXPECT_TRUE(trigger->isTrigger());
    auto* anim = first->gameObject().getComponent<engine::AnimatedMarker>();
    ASSERT_NE(anim, nullptr);
    EXPECT_FALSE(anim->enabled()); // the level controller arms the current one
    EXPECT_FALSE(anim->bright());
  }

  // Armed, the star glows brighter than the next one and turns and bobs.
  auto* current = markers[0]->transform().child(0)->gameObject().getComponent<engine::AnimatedMarker>();
  auto* next = markers[1]->transform().child(0)->gameObject().getComponent<engine::AnimatedMarker>();
  current->setEnabled(true);
  // The resting pose is taken before any armed frame runs; the 20 frames that follow are a third
  // of a second.
  const glm::vec3 rest = current->star->localPosition();
  const glm::quat turn = current->star->localRotation();
  for (int i = 0; i < 20; ++i) e.step(1.0 / 60.0);
  EXPECT_TRUE(current->bright());
  EXPECT_GT(current->glow[0]->emission(), next->glow[0]->emission());
  EXPECT_GT(current->glow[0]->color().x, next->glow[0]->color().x);
  EXPECT_GT(std::abs(current->star->localPosition().y - rest.y), 0.01f);
  // The dot product of two unit quaternions is the cosine of half the angle between them, so below
  // 0.999 means a turn of more than about 5 degrees. The absolute value is needed because q and -q
  // are the same rotation.
  EXPECT_LT(std::abs(glm::dot(current->star->localRotation(), turn)), 0.999f);
  // Retired, it stands still and dim again.
  current->setEnabled(false);
  // No frame is stepped after the disabling, so the call itself has to dim the star and put it
  // back at its resting height.
  EXPECT_FALSE(current->bright());
  EXPECT_NEAR(current->star->localPosition().y, rest.y, 1e-5f);
}

// Traffic and its trigger both hang under the obstacle group, so they sleep and wake with the
// level.
TEST_F(CourseSceneTest, ObstaclesAreTaggedAndTrafficWaitsForItsTriggerInsideTheGroup) {
  auto& obstacles = group("ObstaclePoint3");
  obstacles.setActive(true);
  e.step(1.0 / 60.0);
  // Parked car, cone and barrier; the painted arrow is scenery.
  EXPECT_EQ(e.findAllWithTag("Obstacle").size(), 3u);
  const auto traffic = e.findAllWithTag("AICar");
  ASSERT_EQ(traffic.size(), 1u);
  EXPECT_TRUE(traffic[0]->transform().isChildOf(obstacles.transform()));
  auto* driver = traffic[0]->getComponent<AICarDriving>();
  ASSERT_NE(driver, nullptr);
  // The two points of the route in the file; the start position is not counted among them.
  EXPECT_EQ(driver->Path.size(), 2u);
  EXPECT_FALSE(driver->IsRunnable);
  EXPECT_FLOAT_EQ(driver->TopSpeed, 12.0f);
  // On the upper floor, 4 m up.
  EXPECT_NEAR(traffic[0]->transform().position().y, 4.05f, 0.1f);
  StartCar* trigger = obstacles.getComponentInChildren<StartCar>();
  ASSERT_NE(trigger, nullptr);
  // The trigger must hold the very driver found by tag, or crossing it would start nothing or
  // another car.
  EXPECT_EQ(trigger->AICar, driver);
  EXPECT_TRUE(trigger->transform().isChildOf(obstacles.transform()));
}

// Made while the scene runs, a traffic car still wakes knowing its route and centre of mass.
TEST_F(CourseSceneTest, ATrafficCarMadeInARunningSceneHasItsRouteAndCentreOfMass) {
  // The route is a parent object whose three children are its points, at x = 0, 5 and 10.
  auto& route = e.createObject("LateRoute");
  for (int i = 0; i < 3; ++i)
    e.createObject("LateRoute_" + std::to_string(i), &route.transform())
        .transform()
        .setPosition({5.0f * static_cast<float>(i), 0.0f, 20.0f});
  // No frame is stepped between making the car and the checks, so the route, the body and the
  // centre of mass must be in place when the call returns.
  AICarDriving& d = makeTrafficCar(e, "LateCar", 1, {0.0f, 0.05f, 0.0f}, 0.0f, &route.transform());
  EXPECT_EQ(d.Path.size(), 3u);
  ASSERT_NE(d.myCarRB, nullptr);
  ASSERT_NE(d.COM, nullptr);
  // The physics body must balance about the point where the COM child sits, both taken in the
  // car's own space.
  const glm::vec3 com = d.myCarRB->centerOfMass();
  EXPECT_NEAR(com.y, d.COM->localPosition().y, 1e-4f);
  EXPECT_NEAR(com.z, d.COM->localPosition().z, 1e-4f);
}

// A level without a course still gets both groups, empty, so a lookup by name finds them for every
// index built.
TEST_F(CourseSceneTest, AnEmptyCourseStillHasItsTwoGroups) {
  EXPECT_EQ(group("ObstaclePoint4").transform().childCount(), 0);
  EXPECT_EQ(group("AllCheckPoint4").transform().childCount(), 0);
}

} // namespace
