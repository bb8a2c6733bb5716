// "Show me" by touch: pause, tap the button, and the autopilot drives the
// rest of the attempt as a demo with the badge up; a finger on the gas pedal
// takes the car back.
#include "app/Console.h"
#include "autopilot/Autopilot.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Mesh.h"
#include "vehicle/VehicleController.h"
#include "playarea/CourseAutopilot.h"
#include "playarea/CourseDemo.h"
#include "playarea/PlayArea.h"
#include "tests/autopilot/CourseRun.h"
#include "world/CarCollision.h"

#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>

namespace {

// A course started as the level list does, with the game's console to drive it.
struct ConsoleCourse {
  engine::Engine e;
  std::optional<app::Console> console;

  bool start(autopilot_test::CourseId course, const std::string& dir) {
    engine::Input::reset();
    if (!autopilot_test::startCourse(e, course, ::testing::TempDir() + dir)) return false;
    console.emplace(e, [this] { e.step(app::Console::kFrame); });
    app::addGameCommands(*console);
    return true;
  }
  std::string run(const std::string& line) {
    std::ostringstream out;
    EXPECT_TRUE(console->execute(line, out)) << line << ": " << out.str();
    return out.str();
  }
  ~ConsoleCourse() { engine::Input::reset(); }
};

TEST(ShowMe, TheButtonOnThePausePanelHandsTheCarToTheAutopilotAndTheGasPedalTakesItBack) {
  ConsoleCourse c;
  ASSERT_TRUE(c.start({1, 1, 1}, "/show-me"));
  engine::Engine& e = c.e;
  const auto run = [&c](const std::string& line) { return c.run(line); };
  run("tap PauseButton");
  run("frames 40");
  ASSERT_TRUE(e.find("ShowMeButton")) << "the pause panel is open";
  run("tap ShowMeButton");
  run("frames 60");
  PlayArea* pa = PlayArea::instance;
  ASSERT_NE(pa, nullptr);
  EXPECT_TRUE(pa->Demo);
  EXPECT_FLOAT_EQ(e.time().timeScale(), 1.0f); // resumed
  autopilot::Autopilot* pilot = play::courseAutopilot(e);
  ASSERT_NE(pilot, nullptr);
  EXPECT_TRUE(pilot->engaged());
  EXPECT_TRUE(e.find("DemoBadge")) << "the in-play panel says DEMO";
  EXPECT_GT(pa->PlayerController->speedKmh(), 3.0f);
  EXPECT_NE(run("autopilot state").find("autopilot=on"), std::string::npos);

  // The top view shows the route as a line on the floor.
  run("op CarCamera.ChangeCameraAngle 360");
  run("frames 2");
  ASSERT_TRUE(e.find("AutopilotRoute"));
  auto* demo = pa->gameObject().getComponent<CourseDemo>();
  ASSERT_NE(demo, nullptr);
  ASSERT_TRUE(demo->routeMesh());
  EXPECT_GT(demo->routeMesh()->vertices.size(), 40u);

  run("hold GasPedal");
  run("frames 3");
  EXPECT_FALSE(pilot->engaged());
  EXPECT_TRUE(pa->Demo) << "the attempt stays a demo";
  EXPECT_FALSE(e.find("AutopilotRoute"));
  EXPECT_FALSE(e.find("DemoBadge")) << "the autopilot no longer drives";
  EXPECT_TRUE(e.find("TakenOverBadge")) << "the player is told the car is theirs";
  run("release GasPedal");
  run("seconds 3.5");
  EXPECT_FALSE(e.find("TakenOverBadge")) << "for a moment";
}

TEST(ShowMe, WithNoWayFromWhereTheCarStandsABadgeSaysSoForAMoment) {
  ConsoleCourse c;
  ASSERT_TRUE(c.start({1, 1, 1}, "/show-me-no-way"));
  engine::Engine& e = c.e;
  const auto run = [&c](const std::string& line) { return c.run(line); };
  // Outside the car park, off the ground the autopilot plans on.
  run("teleport 60 -26 0 0");
  run("frames 30");
  run("tap PauseButton");
  run("frames 40");
  run("tap ShowMeButton");
  run("frames 2");
  ASSERT_NE(PlayArea::instance, nullptr);
  EXPECT_FALSE(PlayArea::instance->Demo);
  EXPECT_FLOAT_EQ(e.time().timeScale(), 1.0f); // resumed all the same
  EXPECT_TRUE(e.find("NoWayBadge")) << "the button says why nothing drives";
  EXPECT_FALSE(e.find("DemoBadge"));
  run("seconds 3");
  EXPECT_FALSE(e.find("NoWayBadge")) << "and only for a moment";
}

// Show me from where a player left the car after driving a little, or from a
// place it was set down on: the demo must still win, and touch nothing on the way.
struct ShowMeStart {
  autopilot_test::CourseId course;
  const char* drive; // the player's inputs before pausing ("throttle brake steer")
  double seconds;
  const char* place = nullptr; // "X Y Z YAW" the car is set down on first
};

class ShowMeFrom : public ::testing::TestWithParam<ShowMeStart> {};

TEST_P(ShowMeFrom, TheDemoWinsWithoutACrash) {
  const ShowMeStart c = GetParam();
  ConsoleCourse course;
  ASSERT_TRUE(course.start(c.course, "/show-me-from"));
  engine::Engine& e = course.e;
  const auto run = [&course](const std::string& line) { course.run(line); };
  run("seconds 3");
  if (c.place) run(std::string("teleport ") + c.place);
  run(std::string("drive ") + c.drive);
  run("seconds " + std::to_string(c.seconds));
  run("drive 0 1 0");
  run("seconds 1");
  run("drive off");
  PlayArea* pa = PlayArea::instance;
  ASSERT_NE(pa, nullptr);
  ASSERT_FALSE(pa->GameOver) << "the drive before the demo hit something";
  run("tap PauseButton");
  run("seconds 0.4");
  run("tap ShowMeButton");
  run("frames 1");
  ASSERT_TRUE(pa->Demo) << play::courseAutopilot(e)->lastFailure();
  auto* contacts = pa->PlayerController->gameObject().getComponent<CarCollision>();
  ASSERT_NE(contacts, nullptr);
  bool won = false, crashed = false;
  for (double t = 0.0; t < pa->TargetTime + 20.0 && !won && !crashed; t += app::Console::kFrame) {
    e.step(app::Console::kFrame);
    won = !contacts->hited; // cleared by the park that wins
    crashed = pa->GameOver && contacts->hited;
  }
  const glm::vec3 at = pa->PlayerController->transform().position();
  EXPECT_FALSE(crashed) << "crashed at (" << at.x << ", " << at.z << ") after " << pa->TimerCounter << " s";
  EXPECT_TRUE(won) << "not won after " << pa->TimerCounter << " s";
}

INSTANTIATE_TEST_SUITE_P(Starts, ShowMeFrom,
                         ::testing::Values(
                             // Left and forwards: the reverse turn after the first marker passes close to a cone.
                             ShowMeStart{{1, 6, 1}, "0.5 0 -0.5", 2.5},
                             // Halfway round 2-05, a floor below marker 1: the way back up is a ramp stacked
                             // over another in the same columns, which the coarse guide once took for one ground.
                             ShowMeStart{{2, 5, 1}, "0 1 0", 0.5, "36.0 -21.2 10.9 83"}),
                         [](const auto& info) {
                           const ShowMeStart& c = info.param;
                           return "course_" + std::to_string(c.course.mode) + "_" + std::to_string(c.course.level) +
                                  "_sub" + std::to_string(c.course.subMode);
                         });

} // namespace
