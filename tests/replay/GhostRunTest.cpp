// The ghost of the best run on the course: the run a win keeps is the one the
// next attempt's ghost drives, in step with the clock; a demonstration's win
// keeps none; the setting hides it; nothing on the course can touch it.
#include "tests/playarea/CourseFixture.h"

#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "replay/GhostRun.h"
#include "replay/RunFormat.h"
#include "state/PlayerPrefs.h"
#include "vehicle/VehicleController.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

using Ghost = CourseFixture;

// The same hands on the car every time: off the line, right, left, a long pull, a stop.
vehicle::DriverInput inputAt(int frame) {
  if (frame < 150) return {0.6f, 0.0f, 0.0f, false};
  if (frame < 270) return {0.6f, 0.0f, 1.0f, false};
  if (frame < 330) return {0.6f, 0.0f, -1.0f, false};
  if (frame < 420) return {0.5f, 0.0f, 0.0f, false};
  return {0.0f, 1.0f, 0.0f, false};
}
constexpr int kFrames = 480;

void drive(Course& c, int frames, const std::function<void(int)>& each = {}) {
  auto* car = c.car().getComponent<vehicle::VehicleController>();
  for (int f = 0; f < frames; ++f) {
    car->setInputOverride(inputAt(f));
    c.frames(1);
    if (each) each(f);
  }
}

GhostRun& ghost(Course& c) { return *c.e.findObjectOfType<GhostRun>(true); }

// A course whose clock runs from the first frame (no course card), with the ghost's first-run setting
// unless the test has set its own.
void startCourse(Course& c) {
  c.e.prefs().setInt("CourseCard", 0);
  if (c.e.prefs().getInt(state::kPlayerPrefsFirstRun) == 0) state::runPlayerPrefsFirstRun(c.e.prefs());
  c.start();
}

TEST_F(Ghost, TheStoredRunDrivesTheNextAttemptWithinFiveCentimetresOfTheSameInputsDrivenLive) {
  startCourse(*this);
  drive(*this, kFrames);
  const float won = pa().TimerCounter;
  pa().GameWinMethod();
  const std::string key = state::ghostRunKey(1, 1, 1);
  const std::vector<std::uint8_t> stored = e.prefs().getBytes(key);
  ASSERT_FALSE(stored.empty());
  EXPECT_FLOAT_EQ(e.prefs().getFloat("111BESTTIME"), won);

  // A second attempt on a fresh course, the best run in its store: the same inputs, the ghost beside.
  Course again;
  again.e.prefs().setBytes(key, stored);
  startCourse(again);
  float worst = 0.0f, worstYaw = 0.0f;
  int shown = 0;
  drive(again, kFrames, [&](int) {
    engine::GameObject* g = again.e.find("GhostCar");
    if (!g || !g->activeInHierarchy()) return;
    ++shown;
    worst = std::max(worst, glm::length(g->transform().position() - again.car().transform().position()));
    float dyaw = std::fabs(g->transform().eulerAngles().y - again.car().transform().eulerAngles().y);
    dyaw = std::min(dyaw, 360.0f - dyaw);
    worstYaw = std::max(worstYaw, dyaw);
  });
  EXPECT_EQ(shown, kFrames);
  std::printf("ghost against the live run: %.4f m, %.3f degrees apart at worst\n", static_cast<double>(worst),
              static_cast<double>(worstYaw));
  // Centimetre steps and a straight line between tenths of a second: well within 5 cm and a degree.
  EXPECT_LT(worst, 0.05f);
  EXPECT_LT(worstYaw, 1.0f);
  // The car really went somewhere: a ghost standing at the start would not pass for it.
  EXPECT_GT(glm::length(again.car().transform().position() - ghost(again).bestRun().at(0.0f).position), 15.0f);
}

TEST_F(Ghost, NothingOnTheCourseTouchesTheGhostAndItFadesOverThePlayersCar) {
  startCourse(*this);
  drive(*this, 200);
  pa().GameWinMethod();
  Course again;
  again.e.prefs().setBytes(state::ghostRunKey(1, 1, 1), e.prefs().getBytes(state::ghostRunKey(1, 1, 1)));
  startCourse(again);
  again.frames(2);
  engine::GameObject* g = again.e.find("GhostCar");
  ASSERT_NE(g, nullptr);
  EXPECT_TRUE(g->activeInHierarchy());
  // No body and no collider on it or its wheels: no contact, trigger, ray or sensor can meet it.
  EXPECT_EQ(g->getComponent<engine::RigidBody>(), nullptr);
  EXPECT_EQ(g->getComponent<engine::Collider>(), nullptr);
  for (engine::Transform* d : g->transform().descendants())
    EXPECT_EQ(d->gameObject().getComponent<engine::Collider>(), nullptr) << d->gameObject().name();
  EXPECT_TRUE(g->compareTag("Untagged"));
  // At the start the two cars stand on each other: the ghost is at its faintest.
  EXPECT_FLOAT_EQ(ghost(again).ghostOpacity(), GhostRun::kOverlapOpacity);
  struct Case {
    float distance, opacity;
  };
  for (const Case c : {Case{0.0f, GhostRun::kOverlapOpacity}, Case{GhostRun::kFadeTo, GhostRun::kOverlapOpacity},
                       Case{(GhostRun::kFadeTo + GhostRun::kFadeFrom) / 2, (GhostRun::kOpacity + GhostRun::kOverlapOpacity) / 2},
                       Case{GhostRun::kFadeFrom, GhostRun::kOpacity}, Case{40.0f, GhostRun::kOpacity}})
    EXPECT_NEAR(GhostRun::opacityAt(c.distance), c.opacity, 1e-5f) << c.distance;
}

TEST_F(Ghost, OnlyANewBestTimeKeepsItsRunAndADemonstrationKeepsNone) {
  startCourse(*this);
  const std::string key = state::ghostRunKey(1, 1, 1);
  struct Case {
    const char* what;
    bool demo;
    float time;
    bool kept; // this attempt's run is the stored ghost afterwards
  };
  const Case cases[] = {{"a demonstration's win, before any win", true, 5.0f, false},
                        {"the first win", false, 20.0f, true},
                        {"a slower win", false, 30.0f, false},
                        {"a faster demonstration", true, 2.0f, false},
                        {"a faster win", false, 10.0f, true}};
  std::vector<std::uint8_t> kept;
  int frames = 30;
  for (const Case& c : cases) {
    // Each attempt drives a different length, so each run's bytes are its own.
    ghost(*this).lateUpdate();
    drive(*this, frames += 17);
    e.prefs().setInt("Level", 1);
    pa().GameOver = false;
    pa().Demo = c.demo;
    pa().TimerCounter = c.time;
    const std::vector<std::uint8_t> run = ghost(*this).bestRunBytes();
    pa().GameWinMethod();
    if (c.kept) kept = run;
    EXPECT_EQ(e.prefs().getBytes(key), kept) << c.what;
  }
}

TEST_F(Ghost, TheSettingHidesIt) {
  for (const int setting : {1, 0}) {
    Course c;
    startCourse(c);
    drive(c, 60);
    c.pa().GameWinMethod();
    Course again;
    again.e.prefs().setBytes(state::ghostRunKey(1, 1, 1), c.e.prefs().getBytes(state::ghostRunKey(1, 1, 1)));
    state::runPlayerPrefsFirstRun(again.e.prefs());
    again.e.prefs().setInt(state::kGhostCar, setting);
    startCourse(again);
    again.frames(2);
    EXPECT_EQ(ghost(again).ghostShown(), setting == 1) << setting;
  }
}

} // namespace
