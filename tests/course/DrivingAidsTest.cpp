// The course card holds the clock until it goes; the first-play hints come once.
#include "CourseFixture.h"

#include "engine/ui/Canvas.h"
#include "playarea/ChaseOrbit.h"
#include "playarea/CourseCard.h"
#include "playarea/FirstPlayHints.h"
#include "state/AidPrefs.h"

namespace coursetest {
namespace {

struct DrivingAids : CourseFixture {
  void SetUp() override {
    CourseFixture::SetUp();
    CourseCard::forget();
    e.prefs().setInt(state::kCourseCard, 1);
  }
  CourseCard& card() { return *e.findObjectOfType<CourseCard>(true); }
};

TEST_F(DrivingAids, TheCardHoldsTheClockAtZeroUntilTheFirstTouch) {
  open();
  seconds(2.0);
  EXPECT_TRUE(card().up());
  EXPECT_EQ(playArea().TimerCounter, 0.0f);
  EXPECT_EQ(e.time().timeScale(), 0.0f);
  EXPECT_FALSE(run("text CourseCardTitle").find("First bay") == std::string::npos);
  run("touch down 1 500 300\nframes 1\ntouch up 1 500 300");
  seconds(1.0);
  EXPECT_FALSE(card().up());
  EXPECT_GT(playArea().TimerCounter, 0.5f);
}

TEST_F(DrivingAids, TheCardGoesByItselfAndARestartOfTheSameCourseSkipsIt) {
  open();
  seconds(CourseCard::kShownFor + 0.5);
  EXPECT_FALSE(card().up());
  EXPECT_GT(playArea().TimerCounter, 0.2f);
  open();
  EXPECT_FALSE(card().up());
  EXPECT_EQ(e.time().timeScale(), 1.0f);
}

TEST_F(DrivingAids, EachHintShowsOnceUntilTheSettingsBringThemBack) {
  open();
  run("op CourseCard.close");
  seconds(0.2);
  auto hints = [&] { return e.findObjectOfType<FirstPlayHints>(true); };
  ASSERT_NE(hints(), nullptr);
  EXPECT_EQ(hints()->current(), 0);
  run("drive 1 0 0");
  seconds(2.0);
  // Driving did the first hint; it is stored and the next one shows.
  EXPECT_EQ(e.prefs().getInt(state::kHintsShown) & 1, 1);
  EXPECT_EQ(hints()->current(), 1);
  open();
  run("op CourseCard.close");
  seconds(0.2);
  EXPECT_EQ(hints()->current(), 1);
  e.prefs().setInt(state::kHintsShown, 0);
  open();
  seconds(0.2);
  EXPECT_EQ(hints()->current(), 0);
}

// A drag across from `from` (canvas units from the bottom-left), 200 units to the right.
void drag(CourseFixture& f, glm::vec2 from) {
  const float k = engine::Canvas::scaleFactor();
  engine::Input::injectTouchDown(3, from * k);
  f.e.step(kFrame);
  for (int i = 1; i <= 10; ++i) {
    engine::Input::injectTouchMove(3, (from + glm::vec2(20.0f * static_cast<float>(i), 0.0f)) * k);
    f.e.step(kFrame);
  }
  engine::Input::injectTouchUp(3, (from + glm::vec2(200.0f, 0.0f)) * k);
  f.e.step(kFrame);
}

TEST_F(DrivingAids, ADragOnTheOpenScreenTurnsTheChaseViewAndOneFromAControlIsTheControls) {
  open();
  seconds(0.5);
  auto& orbit = *e.findObjectOfType<ChaseOrbit>(true);
  // From the gas pedal (bottom right): the pedal's, the view stays behind the car.
  const engine::Rect gas = rectOf("GasPedal");
  drag(*this, {gas.x + gas.width * 0.5f, gas.y + gas.height * 0.5f});
  EXPECT_EQ(orbit.offset().x, 0.0f);
  // From the open middle of the screen: the view swings round, then eases back.
  drag(*this, {300.0f, 330.0f});
  EXPECT_GT(orbit.offset().x, 60.0f);
  seconds(ChaseOrbit::kHoldAfter + 2.5);
  EXPECT_LT(std::fabs(orbit.offset().x), 1.0f);
}

} // namespace
} // namespace coursetest
