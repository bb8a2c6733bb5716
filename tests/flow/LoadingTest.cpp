#include "engine/core/Engine.h"
#include "engine/device/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Label.h"
#include "flow/LoadingScene.h"
#include "vehicle/VehicleSettings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr double kFrame = 1.0 / 60.0;

struct LoadingTest : ::testing::Test {
  engine::Engine e;
  void SetUp() override {
    e.registerScene("Loading", flow::buildLoadingScene);
    // One object is enough here, since the tests look only at the active scene's name.
    e.registerScene("ParkingCity", [](engine::Engine& eng) { eng.createObject("course"); });
  }
  void enter() { e.loadSceneNow("Loading"); }
  // Frames until the course scene is active, or -1.
  int framesUntilCourse(int limit) {
    // Counts from 1, so the result is the number of steps taken, including the one that switched
    // scenes.
    for (int i = 1; i <= limit; ++i) {
      e.step(kFrame);
      if (e.activeSceneName() == "ParkingCity") return i;
    }
    return -1;
  }
  // Valid only while the loading scene is active; the look-up result is dereferenced unchecked.
  std::string label() { return e.findIncludingInactive("loadingText")->getComponent<engine::Label>()->text(); }
};

TEST_F(LoadingTest, WritesTheRowResetsTimeAndRequestsTheCourseAfterThreeSeconds) {
  e.prefs().setInt("Mode", 2);
  e.prefs().setInt("Level", 9);
  e.prefs().setInt("SubMode", 4); // plays no part in the look-up
  e.time().setTimeScale(0.0f);    // the course was left paused
  enter();
  EXPECT_EQ(e.prefs().getInt("My_Car"), 1);
  EXPECT_EQ(e.prefs().getFloat("TargetTime"), 63.0f);
  EXPECT_EQ(e.prefs().getInt("TurnAround"), 270);
  EXPECT_EQ(e.time().timeScale(), 1.0f);
  // 3 s is frame 180; the asynchronous load replaces the scene one frame later.
  EXPECT_EQ(framesUntilCourse(400), 181);
}

TEST_F(LoadingTest, ABadModeOrLevelWritesNothingButStillLoadsTheCourse) {
  // One bad value at a time, just past each end of the table.
  for (auto [mode, level] : {std::pair{0, 1}, {4, 1}, {1, 0}, {1, 11}}) {
    // None of 7, 1 and 5 occurs in its column of the level table, so any write by the scene would
    // show. They are set again on each pass.
    e.prefs().setInt("My_Car", 7);
    e.prefs().setFloat("TargetTime", 1.0f);
    e.prefs().setInt("TurnAround", 5);
    e.prefs().setInt("Mode", mode);
    e.prefs().setInt("Level", level);
    enter();
    EXPECT_EQ(e.prefs().getInt("My_Car"), 7);
    EXPECT_EQ(e.prefs().getFloat("TargetTime"), 1.0f);
    EXPECT_EQ(e.prefs().getInt("TurnAround"), 5);
    EXPECT_GT(framesUntilCourse(400), 0) << mode << "/" << level;
  }
}

TEST_F(LoadingTest, LabelCyclesOneTwoThreeDotsAndNeverShowsFour) {
  e.prefs().setInt("Mode", 1);
  e.prefs().setInt("Level", 1);
  enter();
  // Starts with the label as built, before any step; after that only changes are recorded.
  std::vector<std::string> seen{label()};
  // 170 frames end before the course replaces the scene at frame 181, so the label still exists at
  // every read.
  for (int i = 0; i < 170; ++i) {
    e.step(kFrame);
    if (label() != seen.back()) seen.push_back(label());
  }
  const std::vector<std::string> expected{"Loading.", "Loading..", "Loading...", "Loading.",
                                          "Loading..", "Loading..."};
  EXPECT_EQ(seen, expected);
}

TEST_F(LoadingTest, TheSceneSetsTheHandlingPresetFromTheCar) {
  // These settings are global and outlive the engine, so the test enters with two different cars
  // and expects the preset to change between them.
  auto& settings = vehicle::VehicleSettings::global();
  e.prefs().setInt("Mode", 3);
  e.prefs().setInt("Level", 7); // car 2
  enter();
  e.step(kFrame);
  EXPECT_EQ(settings.handling, vehicle::HandlingPreset::Simulator);
  e.prefs().setInt("Level", 2); // car 0
  enter();
  e.step(kFrame);
  EXPECT_EQ(settings.handling, vehicle::HandlingPreset::SemiArcade);
}

TEST_F(LoadingTest, ACarIsOnTheRoadEveryFrameOfTheWaitOnNarrowAndWideScreens) {
  e.prefs().setInt("Mode", 1);
  e.prefs().setInt("Level", 1);
  for (auto [w, h] : {std::pair{1032, 600}, {2400, 1080}, {800, 600}}) {
    engine::Screen::setSize(w, h);
    enter();
    // Car rectangles are in canvas units, not pixels, so the width must come from the canvas, and
    // only after the screen size is set.
    const float width = engine::Canvas::size().x;
    int emptyFrames = 0;
    // Longer than the wait, as a slow phone may take a while to show the course.
    for (int frame = 0; frame < 400; ++frame) {
      e.step(kFrame);
      // The course takes over within the 400 frames; entering again brings the cars back before
      // they are looked up.
      if (e.activeSceneName() != "Loading") enter();
      bool seen = false;
      for (const char* name : {"LoadingCar", "LoadingCar1", "LoadingCar2"}) {
        engine::GameObject* car = e.find(name);
        ASSERT_NE(car, nullptr) << name;
        const engine::Rect r = car->getComponent<engine::RectTransform>()->canvasRect();
        // Most of the car inside the screen counts as seen.
        seen = seen || (r.xMin() > -r.width * 0.5f && r.xMax() < width + r.width * 0.5f);
      }
      if (!seen) ++emptyFrames;
    }
    EXPECT_EQ(emptyFrames, 0) << w << "x" << h;
  }
  // The screen size is static and would carry over into later tests.
  engine::Screen::setSize(1032, 600);
}

} // namespace
