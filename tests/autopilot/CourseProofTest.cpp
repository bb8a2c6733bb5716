// The proof that every course can be won: each course, in sub-mode 1 and in
// sub-mode 2 (the smaller cars, double time), is loaded through the loading
// transition as the menu loads it, handed to the autopilot, and must end in a
// win within the target time (three stars) without a crash. Under the
// autopilot the win is a demo: nothing is stored and no "Win" goes out.
#include "autopilot/Autopilot.h"
#include "engine/core/GameObject.h"
#include "playarea/CourseAutopilot.h"
#include "playarea/PlayArea.h"
#include "services/AnalyticsService.h"
#include "tests/autopilot/CourseRun.h"
#include "vehicle/VehicleController.h"
#include "world/CarCollision.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using ProofCase = autopilot_test::CourseId;

class CourseProof : public ::testing::TestWithParam<ProofCase> {};

TEST_P(CourseProof, TheAutopilotWinsWithThreeStarsAndNoCrash) {
  const ProofCase c = GetParam();
  engine::Engine e;
  const std::string data = ::testing::TempDir() + "/proof-" + std::to_string(c.mode) + "-" +
                           std::to_string(c.level) + "-" + std::to_string(c.subMode);
  ASSERT_TRUE(autopilot_test::startCourse(e, c, data));
  constexpr double kFrame = 1.0 / 60.0;
  PlayArea* pa = PlayArea::instance;
  ASSERT_NE(pa, nullptr);
  ASSERT_TRUE(play::startDemo(e));
  ASSERT_TRUE(play::courseAutopilot(e)->awaitPlan()) << play::courseAutopilot(e)->lastFailure();
  autopilot::Autopilot* pilot = play::courseAutopilot(e);
  const autopilot::RoutePlan plan = pilot->route();
  auto* contacts = pa->PlayerController->gameObject().getComponent<CarCollision>();
  ASSERT_NE(contacts, nullptr);

  bool won = false, crashed = false;
  const double limit = pa->TargetTime + 20.0;
  for (double t = 0.0; t < limit && !won && !crashed; t += kFrame) {
    e.step(kFrame);
    won = !contacts->hited;
    crashed = pa->GameOver && contacts->hited;
  }
  const glm::vec3 at = pa->PlayerController->transform().position();
  std::string nearestTraffic = "none";
  float nearest = 1e9f;
  for (engine::GameObject* o : e.findAllWithTag("AICar"))
    if (float d = glm::length(o->transform().position() - at); d < nearest) {
      nearest = d;
      nearestTraffic = o->name() + " " + std::to_string(d) + " m away";
    }
  EXPECT_FALSE(crashed) << "crashed at (" << at.x << ", " << at.y << ", " << at.z << ") after " << pa->TimerCounter
                        << " s, nearest traffic " << nearestTraffic << ", heading for "
                        << (pilot->currentGoal() < static_cast<int>(pilot->goals().size())
                                ? pilot->goals()[static_cast<size_t>(pilot->currentGoal())].name
                                : std::string("the end"));
  ASSERT_TRUE(won) << "not won after " << pa->TimerCounter << " s; goal " << pilot->currentGoal() << " of "
                   << pilot->goals().size() << (pilot->lastFailure().empty() ? "" : ": " + pilot->lastFailure());
  EXPECT_LE(pa->TimerCounter, pa->TargetTime) << "two stars at most";
  // Parked as neatly as it was planned: square in the bay, on its centre line.
  const autopilot_test::BayError bay = autopilot_test::bayError(*pilot);
  EXPECT_LE(bay.across, 0.15f) << "m beside the bay's centre line";
  EXPECT_LE(bay.headingDeg, 3.0f) << "degrees off the bay's centre line";
  // A demo win keeps nothing and reports nothing.
  EXPECT_EQ(e.prefs().getInt(state::starKey(c.mode, c.subMode, c.level)), 0);
  if (auto* analytics = e.system<services::AnalyticsService>()) {
    for (const auto& ev : analytics->sent()) EXPECT_NE(ev.name, "Win");
  }
  RecordProperty("drivenSeconds", std::to_string(pa->TimerCounter));
  RecordProperty("target", std::to_string(pa->TargetTime));
  RecordProperty("length", std::to_string(plan.length));
  RecordProperty("reversals", std::to_string(plan.reversals));
  RecordProperty("planMs", std::to_string(plan.ms));
  std::printf("course %d-%02d sub-mode %d: won in %.2f s of %.0f, route %.1f m, %d reversals, planned in %.1f ms, "
              "%.2f m and %.1f degrees off the bay's line\n",
              c.mode, c.level, c.subMode, pa->TimerCounter, pa->TargetTime, plan.length, plan.reversals, plan.ms,
              bay.across, bay.headingDeg);
}

INSTANTIATE_TEST_SUITE_P(Courses, CourseProof, ::testing::ValuesIn(autopilot_test::coursesOnDisk({1, 2})), [](const auto& info) {
  return "course_" + std::to_string(info.param.mode) + "_" + (info.param.level < 10 ? "0" : "") +
         std::to_string(info.param.level) + "_sub" + std::to_string(info.param.subMode);
});

} // namespace
