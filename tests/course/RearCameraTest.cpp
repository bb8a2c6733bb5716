// The reversing camera on the course: up in reverse gear only, a tap enlarges
// it and another shrinks it, nothing is drawn for it while it is down, and it
// shows the road behind as a car's mirrored camera does.
#include "CourseFixture.h"

#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "playarea/RearCamera.h"
#include "state/AidPrefs.h"

namespace coursetest {
namespace {

struct RearCameraTest : CourseFixture {
  RearCamera& rear() { return *e.findObjectOfType<RearCamera>(true); }
  // The picture the camera draws into now, by its size.
  glm::ivec2 drawnSize() {
    const auto& t = rear().camera()->targetTexture;
    return {t->width(), t->height()};
  }
};

TEST_F(RearCameraTest, UpInReverseOnlyATapEnlargesItAndAnotherShrinksIt) {
  open();
  seconds(0.5);
  EXPECT_EQ(run("active RearCamera"), "RearCamera=false");
  run("drive -0.3 0 0\nseconds 1");
  EXPECT_EQ(run("active RearCamera"), "RearCamera=true");
  ASSERT_NE(rear().camera(), nullptr);
  EXPECT_TRUE(rear().camera()->isActiveAndEnabled());
  // It never becomes the camera that draws the screen.
  EXPECT_NE(engine::Camera::active(e), rear().camera());
  EXPECT_EQ(drawnSize(), RearCamera::kSmallPicture);
  run("tap RearCamera\nframes 1");
  EXPECT_TRUE(rear().enlarged());
  EXPECT_EQ(rectOf("RearCamera").width, RearCamera::kLargeSize.x);
  EXPECT_EQ(drawnSize(), RearCamera::kLargePicture);
  run("tap RearCamera\nframes 1");
  EXPECT_FALSE(rear().enlarged());
  EXPECT_EQ(rectOf("RearCamera").width, RearCamera::kSmallSize.x);
  // Back in drive: down, and its camera off, so nothing is drawn for it.
  run("drive 0 1 0\nseconds 1\ndrive 0.3 0 0\nseconds 1");
  EXPECT_EQ(run("active RearCamera"), "RearCamera=false");
  EXPECT_FALSE(rear().camera()->isActiveAndEnabled());
  // Paused in reverse: down too.
  run("drive -0.3 0 0\nseconds 1.5\nop PlayArea.PauseClick\nseconds 0.5");
  EXPECT_EQ(run("active RearCamera"), "RearCamera=false");
}

TEST_F(RearCameraTest, TheSettingsSwitchKeepsItDown) {
  EXPECT_EQ(e.prefs().getInt(state::kRearCamera), 1); // on at first run
  e.prefs().setInt(state::kRearCamera, 0);
  open();
  run("drive -0.3 0 0\nseconds 1");
  EXPECT_EQ(run("active RearCamera"), "RearCamera=false");
  EXPECT_FALSE(rear().camera() && rear().camera()->isActiveAndEnabled());
}

TEST_F(RearCameraTest, ItShowsTheRoadBehindMirroredAndItsLinesFollowTheWheel) {
  open();
  run("drive -0.2 0 1\nseconds 1.5");
  const RearCamera& r = rear();
  // A metre behind the bumper: low in the middle; 3 m back higher up; the car's left on the left, as in a mirror.
  const auto near = r.pictureSpot({0.0f, 0.0f, -1.95f - 1.0f});
  const auto far = r.pictureSpot({0.0f, 0.0f, -1.95f - 3.0f});
  const auto left = r.pictureSpot({-1.0f, 0.0f, -1.95f - 1.0f});
  ASSERT_TRUE(near && far && left);
  EXPECT_NEAR(near->x, 0.5f, 1e-3f);
  EXPECT_GT(near->y, 0.5f);
  EXPECT_LT(near->y, 1.0f);
  EXPECT_LT(far->y, near->y);
  EXPECT_LT(left->x, 0.45f);
  EXPECT_FALSE(r.pictureSpot({0.0f, 1.0f, 0.0f})); // in the car, behind the lens
  // Painted for the wheel as it is now (full lock at a crawl), not for straight ahead.
  EXPECT_GT(r.paintedSteer(), 20.0f);
  run("drive -0.2 0 -1\nseconds 1.5");
  EXPECT_LT(rear().paintedSteer(), -20.0f);
}

} // namespace
} // namespace coursetest
