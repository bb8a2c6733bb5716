#pragma once
// The course scene with the small test course (mode 1, level 1 unless told),
// run headless on the fixed frame, for the level-play tests.
#include "engine/core/Engine.h"
#include "engine/store/PreferenceStore.h"
#include "playarea/ParkingCityScene.h"
#include "playarea/PlayArea.h"
#include "playarea/TimeKeeper.h"
#include "world/CarCamera.h"
#include "world/CarCollision.h"

#include <gtest/gtest.h>

#include <string>

struct Course {
  engine::Engine e;

  /// Stores the choice as the menu and the loading transition would, then builds the course.
  void start(int mode = 1, int level = 1, int subMode = 1, float targetTime = 50.0f, int turnAround = 0) {
    auto& p = e.prefs();
    p.setInt("Mode", mode);
    p.setInt("Level", level);
    p.setInt("SubMode", subMode);
    p.setFloat("TargetTime", targetTime);
    p.setInt("TurnAround", turnAround);
    for (int m = 1; m <= 3; ++m)
      for (int s = 1; s <= 4; ++s) p.setInt(std::to_string(m) + "SubMode" + std::to_string(s) + "UnlockLevel", 10);
    e.registerScene("ParkingCityFixture", play::buildParkingCityFixtureScene);
    e.loadSceneNow("ParkingCityFixture");
    frames(1);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) e.step(1.0 / 60.0);
  }
  void seconds(double s) { frames(static_cast<int>(s * 60.0 + 0.5)); }
  PlayArea& pa() { return *e.findObjectOfType<PlayArea>(true); }
  CarCamera& carCamera() { return *e.findObjectOfType<CarCamera>(true); }
  CarCollision& contacts() { return *e.findObjectOfType<CarCollision>(true); }
  engine::GameObject& car() { return *e.find("My_Car"); }
};

struct CourseFixture : ::testing::Test, Course {};
