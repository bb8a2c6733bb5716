// The player car's contacts: the heading windows of the parking test, the
// parking bar on the test course's bay, the notices, and crashes by sub-mode.
#include "CourseFixture.h"

#include "engine/physics/ContactInfo.h"
#include "engine/physics/RigidBody.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "playarea/FixtureCourse.h"

#include <optional>
#include <string>

namespace {

// The cases fit a yaw cut to whole degrees and then held within 20 of the heading, limits
// excluded. For 270, 250.9 becomes 250 and fails while 289.9 becomes 289 and passes. A stored -1
// takes 330 through 30 across north, and for 0 both headings tried are accepted.
TEST(ParkingHeading, TheWindowsOfEachStoredHeading) {
  struct Case {
    int turnAround;
    float yaw;
    bool accepted;
  };
  const Case cases[] = {
      {270, 251.0f, true},  {270, 289.0f, true},  {270, 250.0f, false}, {270, 290.0f, false}, {270, 250.9f, false},
      {270, 289.9f, true},  {-1, 0.0f, true},     {-1, 30.0f, true},    {-1, 30.9f, true},    {-1, 31.0f, false},
      {-1, 329.0f, false},  {-1, 330.0f, true},   {-1, 359.9f, true},   {0, 123.0f, true},    {0, 359.0f, true},
      {180, 161.0f, true},  {180, 160.0f, false}, {90, 70.5f, false},   {90, 109.99f, true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CarCollision::headingAccepted(c.turnAround, c.yaw), c.accepted) << c.turnAround << " " << c.yaw;
}

// Sets up a course with the car on its bay and gives the tests means to move it, let time pass and
// read the bar.
struct Parking : CourseFixture {
  engine::Image* turn = nullptr;
  engine::Image* clear = nullptr;
  // Starts an attempt, swaps in notice images the test can watch, hidden at first, and sets the
  // car down in the middle of the bay.
  void park(int turnAround, float yaw, bool markersPassed) {
    start(1, 1, 1, 25.0f, turnAround);
    turn = &e.createObject("TurnAround").addComponent<engine::Image>();
    clear = &e.createObject("ClearCheckpoint").addComponent<engine::Image>();
    turn->gameObject().setActive(false);
    clear->gameObject().setActive(false);
    contacts().TurnAround = turn;
    contacts().ClearCheckpoint = clear;
    // One EnableDisable() call for each checkpoint works through the markers. Otherwise the
    // parking place is switched on by hand, so the car can stand there with markers still open.
    if (markersPassed)
      for (std::size_t i = 0; i < pa().CheckPoint.size(); ++i) pa().EnableDisable();
    else
      pa().ParkingPlace->setActive(true);
    place(0.0f, 0.0f, yaw);
  }
  /// Puts the car at rest `ahead` m along x and `left` m along z from the bay's centre.
  void place(float ahead, float left, float yaw) {
    auto* body = car().getComponent<engine::RigidBody>();
    body->setPose({play::fixture::kBayX + ahead, play::fixture::kFloorY + 0.05f, play::fixture::kLaneZ + left},
                  engine::Transform::quatFromEuler({0.0f, yaw, 0.0f}));
    // Clears the speed left from the previous stand, which would otherwise carry the car off its
    // new place.
    body->setVelocity(glm::vec3(0.0f));
  }
  /// Runs `s` seconds; a speed (m/s) keeps the car rolling along its heading.
  void run(double s, float speed = 0.0f) {
    auto* body = car().getComponent<engine::RigidBody>();
    // Adding 0.5 rounds to the nearest frame, so a product just under a whole number does not lose
    // one; 0.8 s gives 48 frames.
    for (int i = 0; i < static_cast<int>(s * 60.0 + 0.5); ++i) {
      // Set again before each frame, since physics would otherwise slow the car down between them.
      if (speed != 0.0f) body->setVelocity(car().transform().forward() * speed);
      frames(1);
    }
  }
  // Looks among inactive objects too, because the bar is often hidden when this is asked.
  bool barShown() { return e.findIncludingInactive("ParkingBar")->activeSelf(); }
  std::string caption() { return e.findIncludingInactive("ParkingBarCaption")->getComponent<engine::Label>()->text(); }
};

// The bay lies along x (6 x 3.4 m); the car faces +x at yaw 90, so its left is +z.
struct Stand {
  float ahead, left, yaw;
  float speed; // m/s, kept up while it runs
  double seconds;
};

// One row of the indicator test: where the car stands, and what the bar, its caption and the
// wrong-way notice should then show.
struct IndicatorCase {
  const char* what;
  std::optional<Stand> before; // how the car stood first, if it matters
  Stand now;
  bool bar;
  const char* caption; // when the bar shows
  bool fills;          // the bar rose over the last stand
  bool wrongWay;
};

TEST_F(Parking, TheIndicatorsTellHowTheCarStandsInThisFrame) {
  const char* hold = CarCollision::kHoldStill;
  const char* lines = CarCollision::kInsideLines;
  // The bay's half sizes are 3 m and 1.7 m, so a sideways shift of 1.7 puts the car's middle on
  // the line, and 2.6 ahead pushes its front past the end. Rolling at 0.55 m/s for 0.8 s covers
  // 0.44 m, from -0.6 to -0.16, so that car stays well inside.
  const IndicatorCase cases[] = {
      {"four wheels in, at rest", {}, {0, 0, 90, 0, 0.5}, true, hold, true, false},
      {"left wheels over the line", {}, {0, 1.7f, 90, 0, 0.5}, true, lines, false, false},
      {"right wheels over the line", {}, {0, -1.7f, 90, 0, 0.5}, true, lines, false, false},
      {"front wheels over the end", {}, {2.6f, 0, 90, 0, 0.5}, true, lines, false, false},
      {"rolling through at 2 km/h", {}, {-0.6f, 0, 90, 0.55f, 0.8}, true, hold, false, false},
      {"wrong way after the right way", Stand{0, 0, 90, 0, 0.6}, {0, 0, 270, 0, 1.0}, false, nullptr, false, true},
      {"driven away after parking", Stand{0, 0, 90, 0, 0.6}, {-20, 0, 90, 0, 0.6}, false, nullptr, false, false},
      {"off the bay from the start", {}, {-20, 0, 90, 0, 0.6}, false, nullptr, false, false},
  };
  for (const IndicatorCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Every row starts a new attempt, so a win or a fill level from one row cannot reach the next.
    park(90, 90.0f, true);
    if (c.before) {
      place(c.before->ahead, c.before->left, c.before->yaw);
      run(c.before->seconds, c.before->speed);
    }
    // Measured after the first stand, so the fill check below judges only what the last stand
    // added.
    const float was = contacts().fillLevel();
    place(c.now.ahead, c.now.left, c.now.yaw);
    run(c.now.seconds, c.now.speed);
    EXPECT_EQ(barShown(), c.bar);
    // Rows without a bar have a null caption, which must not be compared with a string.
    if (c.bar) {
      EXPECT_EQ(caption(), c.caption);
    }
    EXPECT_EQ(contacts().fillLevel() > was + 0.05f, c.fills) << was << " -> " << contacts().fillLevel();
    EXPECT_EQ(turn->gameObject().activeSelf(), c.wrongWay);
    EXPECT_FALSE(c.bar && c.wrongWay) << "HOLD STILL beside WRONG WAY";
    EXPECT_FALSE(clear->gameObject().activeSelf());
    // A bar that may not fill gets another 2.5 s, more than the two seconds a win takes, with the
    // car still moving as the row says.
    if (!c.fills) {
      run(2.5, c.now.speed);
      EXPECT_FALSE(pa().GameOver) << "won without standing still, inside the lines, the right way round";
    }
  }
}

// Follows the bar at two moments: about 0.45 full after 1 s with no win yet, and won by 2.2 s.
TEST_F(Parking, FourWheelsOnTheBayAtAnAcceptedHeadingFillTheBarInTwoSecondsAndWin) {
  park(90, 90.0f, true);
  seconds(1.0);
  EXPECT_FALSE(pa().GameOver);
  EXPECT_NEAR(contacts().fillLevel(), 0.45f, 0.08f);
  EXPECT_EQ(contacts().checkwheelhit, 3);
  seconds(1.2);
  EXPECT_TRUE(pa().GameOver);
  EXPECT_FALSE(contacts().hited);
  EXPECT_TRUE(contacts().rigid->isKinematic());
  // The attempt was started on level 1, so the win moves the stored level on to 2.
  EXPECT_EQ(e.prefs().getInt("Level"), 2);
  frames(1);
  EXPECT_EQ(contacts().fillLevel(), 0.0f); // emptied once the attempt is over
}

// The car faces 90 where 270 is asked, so it is exactly the wrong way round, and it waits 3 s,
// longer than a win needs.
TEST_F(Parking, TheWrongWayRoundShowsTheTurnAroundNoticeAndNeverWins) {
  park(270, 90.0f, true);
  seconds(3.0);
  EXPECT_FALSE(pa().GameOver);
  EXPECT_TRUE(turn->gameObject().activeSelf());
  EXPECT_EQ(contacts().fillLevel(), 0.0f);
}

// The rules are the attempt's, read once as the course starts: a store changed under a running course
// (a console "pref set", another writer) changes nothing until the next start.
TEST_F(Parking, TheRulesAreTheAttemptsNotWhatTheStoreSaysLater) {
  park(270, 90.0f, true);
  // Both values would turn the results below round if they were read again: 0 would accept the
  // car's heading, and sub-mode 3 would let the obstacle hit pass.
  e.prefs().setInt("TurnAround", 0);
  e.prefs().setInt("SubMode", 3);
  seconds(3.0);
  EXPECT_FALSE(pa().GameOver) << "facing east on a bay that asked for west when the course started";
  EXPECT_TRUE(turn->gameObject().activeSelf());
  // The contact is made by hand with only its tag filled in and handed straight to the handler, so
  // no real collision is needed.
  engine::ContactInfo hit;
  hit.tag = "Obstacle";
  contacts().onCollisionEnter(hit);
  EXPECT_TRUE(pa().isSequenceRunning("GameCrashMethod")) << "sub-mode 1's contacts crash";
}

TEST_F(Parking, TurnedRoundOnTheBayTheNoticeGoesAndTheWinLeavesNoneBehind) {
  // In at 25 degrees off, then straightened up without a wheel leaving the bay.
  park(90, 115.0f, true);
  // A yaw of 115 is 25 degrees from the 90 asked for, outside the 20 degree window, so the notice
  // must be up first.
  seconds(0.5);
  ASSERT_TRUE(turn->gameObject().activeSelf());
  auto* body = car().getComponent<engine::RigidBody>();
  // Keeps the position and changes only the heading, so the heading alone is what takes the notice
  // away.
  body->setPose(car().transform().position(), engine::Transform::quatFromEuler({0.0f, 90.0f, 0.0f}));
  seconds(0.5);
  EXPECT_FALSE(turn->gameObject().activeSelf()) << "no WRONG WAY while the bar fills";
  EXPECT_GT(contacts().fillLevel(), 0.1f);
  // Together with the half second above this makes 2.5 s at the right heading, enough to fill the
  // bar.
  seconds(2.0);
  ASSERT_TRUE(pa().GameOver);
  EXPECT_FALSE(turn->gameObject().activeSelf());
  EXPECT_FALSE(clear->gameObject().activeSelf());
}

TEST_F(Parking, MarkersStillToPassShowTheClearCheckpointNotice) {
  // A stored 0 does not ask for a heading, so the open markers are the only thing left to hold
  // back the win.
  park(0, 90.0f, false);
  seconds(3.0);
  EXPECT_FALSE(pa().GameOver);
  EXPECT_TRUE(clear->gameObject().activeSelf());
  EXPECT_FALSE(turn->gameObject().activeSelf());
  EXPECT_EQ(contacts().fillLevel(), 0.0f);
}

// Calls the contact handler with different tags. A crash must both start its sequence and make the
// car kinematic, and a contact that does not count must do neither.
TEST(Crashes, ObstaclesAndTrafficCrashExceptInSubModeThree) {
  struct Case {
    int subMode;
    const char* tag;
    bool crashes;
  };
  const Case cases[] = {{1, "Obstacle", true}, {1, "AICar", true},  {4, "AICar", true},
                        {3, "Obstacle", false}, {3, "AICar", false}, {1, "Untagged", false}};
  for (const auto& c : cases) {
    // A new course for each row, because a crash leaves the car kinematic and its sequence
    // running.
    Course f;
    f.start(1, 1, c.subMode);
    engine::ContactInfo hit;
    hit.tag = c.tag;
    f.contacts().onCollisionEnter(hit);
    EXPECT_EQ(f.pa().isSequenceRunning("GameCrashMethod"), c.crashes) << c.subMode << " " << c.tag;
    EXPECT_EQ(f.contacts().rigid->isKinematic(), c.crashes) << c.subMode << " " << c.tag;
  }
}

TEST(Crashes, TrafficTouchingTheCarAfterTheAttemptIsOverCrashesNothing) {
  for (const char* end : {"win", "loss"}) {
    Course f;
    f.start();
    f.pa().TimerCounter = 12.0f;
    // Compares text, as comparing the two char pointers would not be reliable.
    if (std::string(end) == "win") f.pa().GameWinMethod();
    else f.pa().GameLossMethod();
    // Noted after the attempt has ended, so a change can only come from the contact that follows.
    const int rewinds = f.pa().OneTimeRewind;
    engine::ContactInfo hit;
    hit.tag = "AICar";
    f.contacts().onCollisionEnter(hit);
    // Leaves two seconds for anything the contact might have started with a delay.
    f.seconds(2.0);
    EXPECT_FALSE(f.pa().isSequenceRunning("GameCrashMethod")) << end;
    EXPECT_EQ(f.pa().OneTimeRewind, rewinds) << end;
  }
}

} // namespace
