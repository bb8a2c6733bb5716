// The top view turns with the car, or keeps north up once the player picks
// that, and the choice is kept for the next course.
#include "CourseFixture.h"

#include "engine/render/Camera.h"
#include "state/AidPrefs.h"
#include "vehicle/ChaseCamera.h"

#include <fmt/format.h>

#include <cstdio>

namespace coursetest {
namespace {

struct TopViewHeadingTest : CourseFixture {
  // Which way is up on the screen: the camera's own up, on the ground.
  glm::vec2 screenUp() {
    auto* chase = e.findObjectOfType<vehicle::ChaseCamera>();
    const glm::vec3 up = chase->camera()->transform().rotation() * glm::vec3(0.0f, 1.0f, 0.0f);
    return glm::normalize(glm::vec2(up.x, up.z));
  }
  // The car turned to `yaw` where it stands, and the view settled over it.
  void turnCar(float yaw) {
    const std::string at = run("pose My_Car");
    float x = 0, y = 0, z = 0, was = 0;
    ASSERT_EQ(std::sscanf(at.c_str(), "My_Car=%f,%f,%f,%f", &x, &y, &z, &was), 4) << at;
    run(fmt::format("teleport {} {} {} {}\nseconds 2", x, y, z, yaw));
  }
};

TEST_F(TopViewHeadingTest, NorthUpStaysPutAsTheCarTurnsAndIsKept) {
  open();
  seconds(0.3);
  EXPECT_EQ(run("active TopViewNorthUp"), "TopViewNorthUp=false"); // not in the chase view
  run("op CarCamera.ChangeCameraAngle 360\nframes 2");
  EXPECT_EQ(run("active TopViewNorthUp"), "TopViewNorthUp=true");
  EXPECT_EQ(run("text TopViewNorthUpCaption"), "TopViewNorthUpCaption=\"CAR UP\"");
  // Car-up: the view turns with the car (the car across the screen, its left at the top).
  turnCar(0.0f);
  const glm::vec2 before = screenUp();
  turnCar(90.0f);
  EXPECT_LT(glm::dot(before, screenUp()), 0.1f);
  // North-up: north at the top whichever way the car faces.
  run("tap TopViewNorthUp\nframes 2");
  EXPECT_EQ(e.prefs().getInt(state::kTopViewNorthUp), 1);
  EXPECT_EQ(run("text TopViewNorthUpCaption"), "TopViewNorthUpCaption=\"N UP\"");
  for (float yaw : {90.0f, 215.0f}) {
    turnCar(yaw);
    EXPECT_GT(screenUp().y, 0.999f) << yaw;
  }
  // Kept: the next course's top view is north-up from the start.
  open();
  run("op CarCamera.ChangeCameraAngle 360\nseconds 1");
  turnCar(300.0f);
  EXPECT_GT(screenUp().y, 0.999f);
  // And the chase view still follows the car.
  run("op CarCamera.ChangeCameraAngle 0\nseconds 2");
  EXPECT_EQ(run("active TopViewNorthUp"), "TopViewNorthUp=false");
}

} // namespace
} // namespace coursetest
