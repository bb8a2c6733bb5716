// The player car's set-up: start spots, resting on the floor, the sub-mode's
// scale, the delayed engine start with the recording, sound, and the views.
#include "CourseFixture.h"

#include "engine/audio/AudioSource.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "playarea/FixtureCourse.h"
#include "ui/BGSound.h"
#include "vehicle/ChaseCamera.h"
#include "vehicle/VehicleController.h"

#include <cmath>

namespace {

// Checks sample entries and the table's limits: a first index of 0 or 4, or a second of 0 or 11,
// gives no spot. Some entries share a position, as 3/10 does with 2/8.
TEST(StartSpots, TheTableGivesEachLevelItsSpot) {
  const auto m2l4 = CarCamera::startSpot(2, 4);
  ASSERT_TRUE(m2l4);
  EXPECT_EQ(m2l4->yaw, -60.0f);
  EXPECT_EQ(m2l4->position, glm::vec3(-5.96f, -25.84f, -18.31f));
  EXPECT_EQ(CarCamera::startSpot(1, 1)->position, glm::vec3(-11.98785f, -25.86f, 12.73592f));
  EXPECT_EQ(CarCamera::startSpot(3, 10)->position, CarCamera::startSpot(2, 8)->position);
  EXPECT_EQ(CarCamera::startSpot(3, 9)->position, CarCamera::startSpot(2, 9)->position);
  for (auto [m, l] : {std::pair{0, 1}, std::pair{4, 1}, std::pair{1, 0}, std::pair{1, 11}})
    EXPECT_FALSE(CarCamera::startSpot(m, l)) << m << " " << l;
}

using CarSetUp = CourseFixture;

TEST_F(CarSetUp, TheCarRestsOnTheFloorUnderItsSpotFacingTheTablesWay) {
  start(1, 1);
  // Read before any time passes, so the car must already be on the floor when start() returns. The
  // second after it shows that physics agrees with that height.
  const glm::vec3 at = car().transform().position();
  EXPECT_NEAR(at.x, -11.98785f, 1e-3f);
  EXPECT_NEAR(at.z, 12.73592f, 1e-3f);
  EXPECT_NEAR(car().transform().eulerAngles().y, 90.0f, 0.01f);
  seconds(1.0);
  // Neither dropped nor pushed up out of the floor: it stays where it was set.
  EXPECT_NEAR(car().transform().position().y, at.y, 0.03f);
  EXPECT_NEAR(at.y, play::fixture::kFloorY, 0.05f);
}

TEST_F(CarSetUp, WithoutAFloorUnderTheSpotTheTablesHeightIsKept) {
  start(2, 4); // no course there in this scene
  EXPECT_NEAR(car().transform().position().y, -25.84f, 0.02f);
  // The table holds -60 for this spot, which reads back as 300 because -60 + 360 = 300.
  EXPECT_NEAR(car().transform().eulerAngles().y, 300.0f, 0.05f);
}

// The engine and the recording are checked as off first, so the later checks prove that the delay
// switched them on.
TEST_F(CarSetUp, TheEngineStartsAfterAFifthOfASecondAndWithItTheRecording) {
  start();
  auto* controller = car().getComponent<vehicle::VehicleController>();
  EXPECT_EQ(pa().PlayerController, controller);
  EXPECT_TRUE(controller->semiAutomaticGear());
  EXPECT_FALSE(controller->engineRunning());
  EXPECT_FALSE(TimeKeeper::isRecording);
  // At 60 frames a second, 12 frames are the 0.2 s of the delay.
  frames(12);
  EXPECT_TRUE(controller->engineRunning());
  EXPECT_TRUE(TimeKeeper::isRecording);
  // The sequence must have finished too, not merely have reached the engine start.
  EXPECT_FALSE(carCamera().isSequenceRunning("StartEngine"));
  ASSERT_NE(pa().CarSounds, nullptr);
  // As a child of the car, the sound object moves along with it.
  EXPECT_TRUE(pa().CarSounds->transform().isChildOf(car().transform()));
}

// Builds a new course for each sub-mode, since the scale is looked at after a start. Modes 1 and 3
// show that the 0.92 belongs to mode 2 alone and does not grow with the number.
TEST(CarScale, SubModeTwoShrinksEveryModel) {
  for (int subMode : {1, 2, 3}) {
    Course f;
    f.start(1, 1, subMode);
    const float expected = subMode == 2 ? 0.92f : 1.0f;
    for (engine::Transform* c : f.carCamera().ALL_Cars) EXPECT_FLOAT_EQ(c->localScale().x, expected) << subMode;
  }
}

// The music has to stop with either setting, while the car's sound object is active only when the
// preference is 1.
TEST(CarSound, TheMenuMusicStopsAndTheCarIsMutedWhenEffectsAreOff) {
  for (int effects : {0, 1}) {
    Course f;
    auto& keeperObject = f.e.createObject("ForSound");
    auto& keeper = keeperObject.addComponent<BGSound>();
    keeper.BG_Sound = &keeperObject.addComponent<engine::AudioSource>();
    // Must be playing beforehand, or finding it silent after start() would prove nothing.
    keeper.BG_Sound->play();
    // Set before start(), so the car's set-up finds the value in place.
    f.e.prefs().setInt("SoundImage1", effects);
    f.start();
    EXPECT_FALSE(keeper.BG_Sound->isPlaying()) << effects;
    ASSERT_NE(f.pa().CarSounds, nullptr);
    EXPECT_EQ(f.pa().CarSounds->activeSelf(), effects == 1);
  }
}

// The argument picks the view: 360 is the top view, 40 the in-car view and 180 the chase view.
// They are visited in this order because each one is checked against what the one before it left
// behind.
TEST_F(CarSetUp, TheViewButtonsSwitchInCarTopAndChaseViews) {
  start();
  auto* chase = e.findObjectOfType<vehicle::ChaseCamera>();
  engine::Camera* own = chase->camera();
  engine::Camera* inCar = nullptr;
  // Stops at the first camera below the car; the assignment inside the condition is intended and
  // leaves inCar null when there is none.
  for (engine::Transform* d : car().transform().descendants())
    if ((inCar = d->gameObject().getComponent<engine::Camera>())) break;
  ASSERT_NE(inCar, nullptr);
  EXPECT_FALSE(inCar->enabled());
  // Noted before the first switch: the top view sets the distance to 0 and replaces the height,
  // and the chase view has to bring both back.
  const float carDistance = chase->distance();
  const float carHeight = chase->height();

  carCamera().ChangeCameraAngle(360);
  EXPECT_EQ(chase->distance(), 0.0f);
  EXPECT_EQ(chase->height(), CarCamera::kTopViewHeight);
  EXPECT_EQ(chase->yawAngle(), 270.0f);
  // A pitch of 90 looks straight down, so the distance behind the car can be 0.
  EXPECT_EQ(chase->pitchAngle(), 90.0f);
  EXPECT_TRUE(chase->cutAway());
  EXPECT_TRUE(own->enabled());
  EXPECT_FALSE(inCar->enabled());

  carCamera().ChangeCameraAngle(40); // the in-car view keeps the top view's settings
  // Exactly one of the two cameras is on after every switch, so both are checked each time.
  EXPECT_TRUE(inCar->enabled());
  EXPECT_FALSE(own->enabled());
  EXPECT_EQ(chase->distance(), 0.0f);
  // Its own camera cuts nothing away.
  EXPECT_FALSE(std::isfinite(inCar->cutHeight));

  carCamera().ChangeCameraAngle(180);
  EXPECT_EQ(chase->yawAngle(), 0.0f);
  EXPECT_EQ(chase->pitchAngle(), CarCamera::kChasePitch);
  EXPECT_EQ(chase->viewAngle(), 180.0f);
  EXPECT_FALSE(chase->cutAway());
  EXPECT_EQ(chase->distance(), carDistance);
  EXPECT_EQ(chase->height(), carHeight);
  EXPECT_TRUE(own->enabled());
  EXPECT_FALSE(inCar->enabled());
}

TEST_F(CarSetUp, TheChosenViewButtonIsTintedLightGreen) {
  e.registerScene("ParkingCityFixture", play::buildParkingCityFixtureScene);
  e.loadSceneNow("ParkingCityFixture");
  std::vector<engine::Image*> buttons;
  for (int i = 0; i < 5; ++i) buttons.push_back(&e.createObject("CameraImg").addComponent<engine::Image>());
  carCamera().CameraImg = buttons;
  // One frame is enough to colour the buttons, with the last of the five as the first choice.
  frames(1);
  const glm::vec4 green{104.0f / 255.0f, 1.0f, 0.0f, 1.0f};
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(buttons[static_cast<std::size_t>(i)]->color, i == 4 ? green : glm::vec4(1.0f)) << i;
  // Choosing button 1 must also turn button 4 white again, which is why the loop looks at all
  // five.
  carCamera().ChangeCameraColor(1);
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(buttons[static_cast<std::size_t>(i)]->color, i == 1 ? green : glm::vec4(1.0f)) << i;
}

} // namespace
