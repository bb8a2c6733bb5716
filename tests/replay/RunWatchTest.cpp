// WATCH over an attempt with a crash and a rewind: the whole attempt plays
// back (the drive, the crash, the wind back and the drive on), every car where
// it was at each moment, traffic included; BACK puts the cars where the
// attempt ended and shows its panel again.
#include "tests/playarea/CourseFixture.h"

#include "engine/physics/RigidBody.h"
#include "engine/ui/Panel.h"
#include "playarea/TimeKeeper.h"
#include "replay/RunWatch.h"
#include "vehicle/VehicleController.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

using Watch = CourseFixture;

struct Moment {
  float t;
  std::vector<glm::vec3> cars;
};

TEST_F(Watch, TheWholeAttemptWithItsCrashAndRewindPlaysBackWithTheTrafficAsItMoved) {
  e.prefs().setInt("CourseCard", 0);
  start();
  RunWatch& w = *e.findObjectOfType<RunWatch>(true);
  frames(1);
  ASSERT_GE(w.cars().size(), 2u) << "the test ground's traffic is recorded too";
  // What each car did, frame by frame, against the attempt's own time.
  std::vector<Moment> log;
  float t = 0.0f;
  auto run = [&](int n) {
    for (int i = 0; i < n; ++i) {
      frames(1);
      t = w.recordedTime();
      Moment m{t, {}};
      for (engine::GameObject* car : w.cars()) m.cars.push_back(car->transform().position());
      log.push_back(m);
    }
  };
  auto* car = this->car().getComponent<vehicle::VehicleController>();
  car->setInputOverride(vehicle::DriverInput{0.7f, 0.0f, 0.3f, false});
  run(150);
  const glm::vec3 atCrash = this->car().transform().position();
  pa().startGameCrash();
  run(120); // the crash notice, then the rewind offer
  pa().ShowAddRewind();
  run(90); // winding back half the recording
  pa().ResumeRewind();
  const glm::vec3 rewoundTo = this->car().transform().position();
  ASSERT_GT(glm::length(atCrash - rewoundTo), 1.0f) << "the rewind took the car back";
  car->setInputOverride(vehicle::DriverInput{0.5f, 0.0f, -0.2f, false});
  run(90);
  pa().GameWinMethod();
  frames(2);
  ASSERT_TRUE(PlayArea::panelShown(pa().GameWinAlert));
  const glm::vec3 ended = this->car().transform().position();

  w.Watch();
  ASSERT_TRUE(w.watching());
  EXPECT_FALSE(PlayArea::panelShown(pa().GameWinAlert));
  EXPECT_NEAR(w.duration(), t, 0.11f) << "the whole attempt, not the half the rewind keeps";
  // Scrubbed to moments of each part: every car where it was then. Where a car jumped (the rewind
  // snapping it back) the straight line between two samples cuts the corner for a tenth of a second.
  auto nearAJump = [&](std::size_t i) {
    for (std::size_t j = i > 6 ? i - 6 : 1; j <= std::min(log.size() - 1, i + 6); ++j)
      for (std::size_t c = 0; c < log[j].cars.size(); ++c)
        if (glm::length(log[j].cars[c] - log[j - 1].cars[c]) > 0.3f) return true;
    return false;
  };
  float worst = 0.0f, worstAtJumps = 0.0f;
  int checked = 0;
  for (std::size_t i = 5; i < log.size(); i += 7) {
    w.onScrub(log[i].t / w.duration());
    for (std::size_t c = 0; c < w.cars().size(); ++c) {
      const float d = glm::length(w.cars()[c]->transform().position() - log[i].cars[c]);
      (nearAJump(i) ? worstAtJumps : worst) = std::max(nearAJump(i) ? worstAtJumps : worst, d);
    }
    ++checked;
  }
  EXPECT_GT(checked, 60);
  // Ten samples a second, a straight line between two: within 10 cm at these speeds (the wind back steps
  // a frame's samples at a time), half a metre at a jump.
  EXPECT_LT(worst, 0.1f);
  EXPECT_LT(worstAtJumps, 0.5f);
  std::printf("watch against the attempt: %.3f m apart at worst, %.3f m by a jump\n", static_cast<double>(worst),
              static_cast<double>(worstAtJumps));
  // Played, not scrubbed: the clock of the watch moves at the speed chosen.
  w.onScrub(0.0f);
  frames(30);
  EXPECT_NEAR(w.watchTime(), 0.5f, 0.02f);
  w.ToggleSpeed();
  frames(30);
  EXPECT_NEAR(w.watchTime(), 1.5f, 0.03f);
  for (int v = 0; v < 3; ++v) w.NextView(); // chase, top, orbit and back to chase

  w.Back();
  EXPECT_FALSE(w.watching());
  EXPECT_TRUE(PlayArea::panelShown(pa().GameWinAlert));
  EXPECT_LT(glm::length(this->car().transform().position() - ended), 0.01f);
}

} // namespace
