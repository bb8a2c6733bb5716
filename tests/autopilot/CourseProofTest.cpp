// The proof that every course can be won: each course, in sub-mode 1 and in
// sub-mode 2 (the smaller cars, double time), is loaded through the loading
// transition as the menu loads it, handed to the autopilot, and must end in a
// win within the target time (three stars) without a crash. Under the
// autopilot the win is a demo: nothing is stored and no "Win" goes out.
#include "app/GameSetup.h"
#include "app/Options.h"
#include "autopilot/Autopilot.h"
#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/store/PreferenceStore.h"
#include "playarea/CourseAutopilot.h"
#include "playarea/PlayArea.h"
#include "services/AnalyticsService.h"
#include "state/PrefKeys.h"
#include "vehicle/VehicleController.h"
#include "engine/core/GameObject.h"
#include "world/CarCollision.h"
#include "world/CourseLoader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

struct ProofCase {
  int mode, level, subMode;
};

// The courses on disk, and mode 1 level 1, which the test course plays while its file is missing.
std::vector<ProofCase> proofCases() {
  std::vector<ProofCase> cases;
  for (int subMode : {1, 2})
    for (int mode = 1; mode <= 3; ++mode)
      for (int level = 1; level <= 10; ++level)
        if ((mode == 1 && level == 1) ||
            std::filesystem::exists(world::courseFilePath(world::shippedCourseDir(), mode, level)))
          cases.push_back({mode, level, subMode});
  return cases;
}

class CourseProof : public ::testing::TestWithParam<ProofCase> {};

TEST_P(CourseProof, TheAutopilotWinsWithThreeStarsAndNoCrash) {
  const ProofCase c = GetParam();
  engine::Engine e;
  e.addSystem(std::make_unique<engine::InputSystem>());
  app::Options options;
  options.headless = true;
  const std::string data = ::testing::TempDir() + "/proof-" + std::to_string(c.mode) + "-" +
                           std::to_string(c.level) + "-" + std::to_string(c.subMode);
  std::filesystem::create_directories(data);
  app::addGameSystems(e, options, data);
  app::registerGame(e);
  e.prefs().setInt(state::kMode, c.mode);
  e.prefs().setInt(state::kLevel, c.level);
  e.prefs().setInt(state::kSubMode, c.subMode);
  e.loadSceneNow("Loading");

  constexpr double kFrame = 1.0 / 60.0;
  int frames = 0;
  while (e.activeSceneName() != "ParkingCity" && frames < 600) e.step(kFrame), ++frames;
  ASSERT_EQ(e.activeSceneName(), "ParkingCity");
  for (int i = 0; i < 30; ++i) e.step(kFrame); // the engine starts after 0.2 s
  PlayArea* pa = PlayArea::instance;
  ASSERT_NE(pa, nullptr);
  ASSERT_TRUE(play::startDemo(e)) << play::courseAutopilot(e)->lastFailure();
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
  EXPECT_FALSE(crashed) << "crashed at " << pa->TimerCounter << " s, heading for "
                        << (pilot->currentGoal() < static_cast<int>(pilot->goals().size())
                                ? pilot->goals()[static_cast<size_t>(pilot->currentGoal())].name
                                : std::string("the end"));
  ASSERT_TRUE(won) << "not won after " << pa->TimerCounter << " s; goal " << pilot->currentGoal() << " of "
                   << pilot->goals().size() << (pilot->lastFailure().empty() ? "" : ": " + pilot->lastFailure());
  EXPECT_LE(pa->TimerCounter, pa->TargetTime) << "two stars at most";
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
  std::printf("course %d-%02d sub-mode %d: won in %.2f s of %.0f, route %.1f m, %d reversals, planned in %.1f ms\n",
              c.mode, c.level, c.subMode, pa->TimerCounter, pa->TargetTime, plan.length, plan.reversals, plan.ms);
}

INSTANTIATE_TEST_SUITE_P(Courses, CourseProof, ::testing::ValuesIn(proofCases()), [](const auto& info) {
  return "course_" + std::to_string(info.param.mode) + "_" + (info.param.level < 10 ? "0" : "") +
         std::to_string(info.param.level) + "_sub" + std::to_string(info.param.subMode);
});

} // namespace
