// Drawing on demand in the real game, on a simulated clock: the course,
// reached through the loading screen, goes up at sixty frames a second while
// it moves; paused by the player, or ended on the win or loss panel, once the
// panel's clip has ended and nothing moves, no frame goes up until a touch,
// whose frame goes up at once. The menu shows a frame only when its rotating
// picture changes.
#include "app/GameSetup.h"
#include "app/Options.h"
#include "engine/anim/Animation.h"
#include "engine/core/Engine.h"
#include "engine/device/Screen.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/net/HttpClient.h"
#include "engine/render/OnDemandLoop.h"
#include "engine/render/RenderSystem.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "playarea/PlayArea.h"
#include "state/FirstRun.h"
#include "state/PrefKeys.h"
#include "tests/render/SimulatedFrameDevice.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <ostream>
#include <string>
#include <thread>

namespace {

constexpr int kFinger = 3;

struct CourseIdleTest : ::testing::Test {
  engine::Engine e;
  int drawn = 0;
  engine::RenderSystem* rs = nullptr;
  testsupport::SimulatedFrameDevice device;
  std::unique_ptr<engine::OnDemandLoop> loop;

  void SetUp() override {
    engine::Input::reset();
    engine::Screen::setSize(1032, 600);
    e.addSystem(std::make_unique<engine::InputSystem>());
    rs = &e.addSystem(std::make_unique<engine::RenderSystem>(std::make_unique<testsupport::CountingBackend>(&drawn)));
    app::Options options;
    options.headless = true;
    app::addGameSystems(e, options, "");
    app::registerGame(e);
    state::runFirstRunInitialisation(e.prefs());
    e.prefs().setInt(state::kMode, 1);
    e.prefs().setInt(state::kSubMode, 1);
    e.prefs().setInt(state::kLevel, 1);
    e.prefs().setInt(state::kRateYes, 1); // no rating prompt over the win panel
    e.prefs().setInt("CourseCard", 0);    // nor the course card before the first move
    loop = std::make_unique<engine::OnDemandLoop>(e, *rs, device);
  }
  void TearDown() override { engine::Input::reset(); }

  PlayArea* playArea() { return e.findObjectOfType<PlayArea>(true); }

  /// The level list's way in: the loading screen, which loads the course; then
  /// two seconds for the car's engine to start and the camera to settle.
  void startCourse() {
    e.loadSceneNow("Loading");
    const double giveUp = device.t + 20.0;
    while (!playArea() && device.t < giveUp) loop->turn();
    ASSERT_NE(playArea(), nullptr) << "the loading screen never brought the course";
    device.runUntil(*loop, device.t + 2.0);
  }
  /// A finger down on the named control's centre at `when`, lifted a tenth of a second later.
  void touch(double when, const std::string& name) {
    auto at = [this, name] {
      engine::GameObject* o = e.findIncludingInactive(name);
      EXPECT_NE(o, nullptr) << name;
      return o ? engine::ensureRect(*o).canvasRect().center() * engine::Canvas::scaleFactor() : glm::vec2(0.0f);
    };
    device.at(when, [at] { engine::Input::injectTouchDown(kFinger, at()); });
    device.at(when + 0.1, [at] { engine::Input::injectTouchUp(kFinger, at()); });
  }
};

/// Nothing went up in [from, to), and the loop slept through it rather than stepping each frame.
void expectAsleep(CourseIdleTest& t, double from, double to) {
  const long long frames = t.loop->framesRun();
  t.device.runUntil(*t.loop, to);
  EXPECT_EQ(t.device.presentedBetween(from, to), 0) << "nothing on screen changes";
  EXPECT_TRUE(t.loop->idle());
  EXPECT_LE(t.loop->framesRun() - frames, static_cast<long long>(to - from) + 6) << "asleep, not stepping sixty times a second";
}

struct PauseWay {
  const char* name;
  bool backKey; // the phone's back key (Escape on a keyboard) instead of the pause button
};

void PrintTo(const PauseWay& w, std::ostream* os) { *os << w.name; }

struct CoursePauseTest : CourseIdleTest, ::testing::WithParamInterface<PauseWay> {};

TEST_P(CoursePauseTest, APausedCourseStopsPresentingOnceItsClipEndsAndWakesOnATouch) {
  startCourse();
  const double t0 = device.t;
  EXPECT_GE(device.presentedBetween(t0 - 1.0, t0), 55) << "the course moves at sixty frames a second";

  if (GetParam().backKey)
    device.at(t0 + 0.5, [] { engine::Input::injectKeyTap(engine::Key::Escape); });
  else
    touch(t0 + 0.5, "PauseButton");
  // The panel opens at once; a second of game time later time stands still.
  device.runUntil(*loop, t0 + 3.0);
  PlayArea& pa = *playArea();
  ASSERT_NE(pa.pauseAnimation, nullptr);
  ASSERT_FALSE(pa.pauseAnimation->isPlaying()) << "the panel's clip has ended";
  ASSERT_EQ(e.time().timeScale(), 0.0f);

  touch(t0 + 9.0, "ResumeButton");
  expectAsleep(*this, t0 + 3.0, t0 + 9.0);
  device.runUntil(*loop, t0 + 11.0);
  EXPECT_EQ(device.firstPresentFrom(t0 + 9.0), t0 + 9.0) << "the touch's frame goes up at once";
  EXPECT_EQ(e.time().timeScale(), 1.0f) << "resumed";
  EXPECT_GE(device.presentedBetween(t0 + 10.0, t0 + 11.0), 55) << "and the course moves again";
}

INSTANTIATE_TEST_SUITE_P(Ways, CoursePauseTest,
                         ::testing::Values(PauseWay{"PauseButton", false}, PauseWay{"BackKey", true}),
                         [](const auto& info) { return std::string(info.param.name); });

struct CourseEnd {
  const char* name;
  engine::Animation* PlayArea::*panel;
  const char* label; // a text on the panel, no control, for the waking touch
};

void PrintTo(const CourseEnd& c, std::ostream* os) { *os << c.name; }

struct CourseEndTest : CourseIdleTest, ::testing::WithParamInterface<CourseEnd> {};

TEST_P(CourseEndTest, AnEndedCourseStopsPresentingOnceItsPanelIsOpenAndWakesOnATouch) {
  startCourse();
  const double t0 = device.t;
  if (std::string(GetParam().name) == "Win") {
    // Show me from the pause panel: the autopilot drives to the bay and parks.
    touch(t0 + 0.5, "PauseButton");
    touch(t0 + 1.5, "ShowMeButton");
  } else {
    // A crash, as a contact reports it, and the rewind offer turned down.
    device.at(t0 + 0.5, [this] { playArea()->startGameCrash(); });
    touch(t0 + 3.0, "RewindNoButton");
  }
  while (!(playArea()->GameOver && e.time().timeScale() == 1.0f && !playArea()->pauseAnimation->isPlaying() &&
           playArea()->*GetParam().panel && (playArea()->*GetParam().panel)->gameObject().activeInHierarchy()) &&
         device.t < t0 + 60.0)
    loop->turn();
  const double ended = device.t;
  ASSERT_LT(ended, t0 + 60.0) << "the course never ended";
  // The panel's clip, the parking car and the camera come to rest.
  device.runUntil(*loop, ended + 4.0);
  ASSERT_FALSE((playArea()->*GetParam().panel)->isPlaying()) << "the panel's clip has ended";

  touch(ended + 10.0, GetParam().label);
  expectAsleep(*this, ended + 4.0, ended + 10.0);
  device.runUntil(*loop, ended + 12.0);
  EXPECT_EQ(device.firstPresentFrom(ended + 10.0), ended + 10.0) << "the touch's frame goes up at once";
  EXPECT_EQ(device.presentedBetween(ended + 10.5, ended + 12.0), 0) << "and the course sleeps again";
}

INSTANTIATE_TEST_SUITE_P(Ends, CourseEndTest,
                         ::testing::Values(CourseEnd{"Win", &PlayArea::gameWinAnimation, "GameWinScoreTxt"},
                                           CourseEnd{"Loss", &PlayArea::gameLossAnimation, "GameLossTargetTimeTxt"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CourseIdleTest, TheMenuShowsAFrameOnlyWhenItsPictureChanges) {
  e.loadSceneNow(app::kFirstScene);
  device.runUntil(*loop, 3.0); // the mode panel's clip
  // The promotion feed's request (none is configured here) is answered on the
  // network worker in real time; the loop steps while it waits, so let it finish.
  auto* http = e.system<engine::HttpClient>();
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (http && http->pendingCount() > 0 && std::chrono::steady_clock::now() < giveUp) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    loop->turn();
  }
  ASSERT_TRUE(!http || http->pendingCount() == 0);
  const double t0 = device.t;
  const long long frames = loop->framesRun();
  device.runUntil(*loop, t0 + 10.0);
  // The rotating picture changes every two seconds: one frame each, asleep between.
  EXPECT_LE(device.presentedBetween(t0, t0 + 10.0), 6);
  EXPECT_GE(device.presentedBetween(t0, t0 + 10.0), 4);
  EXPECT_LE(loop->framesRun() - frames, 30);
}

} // namespace
