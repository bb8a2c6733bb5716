// The ways out of a level and the in-play buttons: restart, replay, next
// level after a loss, home and the menu's lists, the drive/reverse switch
// and the control scheme.
#include "CourseFixture.h"

#include "engine/audio/AudioSource.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "menu/ChooseMode.h"
#include "vehicle/VehicleController.h"
#include "vehicle/VehicleInput.h"

namespace {

struct Leaving : Course {
  void leaveable() {
    e.registerScene("Loading", [](engine::Engine&) {});
    e.registerScene("ChooseMode", [](engine::Engine&) {});
  }
  void winAndPress(int level, void (PlayArea::*button)()) {
    leaveable();
    start(1, level);
    pa().TimerCounter = 20.0f;
    pa().GameWinMethod();
    (pa().*button)();
    // The button requests the scene; one more frame lets the change take effect before the name is
    // read.
    frames(1);
  }
};

// The win has already moved the stored level on, so restart plays it as it stands and replay has
// to return to the level just won. The stored value alone cannot tell replay where to go: winning
// 9 and winning 10 both leave 10, yet replay must give 9 and 10.
TEST(Navigation, RestartAndReplayAfterAWinStartTheRightLevel) {
  struct Case {
    int won;
    int restart; // the level the restart button plays
    int replay;  // the level the replay button plays
  };
  const Case cases[] = {{1, 2, 1}, {4, 5, 4}, {8, 9, 8}, {9, 10, 9}, {10, 10, 10}};
  for (const auto& c : cases) {
    Leaving restart;
    restart.winAndPress(c.won, &PlayArea::RestartClick);
    EXPECT_EQ(restart.e.activeSceneName(), "Loading");
    EXPECT_EQ(restart.e.prefs().getInt("Level"), c.restart) << c.won;
    Leaving replay;
    replay.winAndPress(c.won, &PlayArea::RetryClick);
    EXPECT_EQ(replay.e.activeSceneName(), "Loading");
    EXPECT_EQ(replay.e.prefs().getInt("Level"), c.replay) << c.won;
  }
}

// A loss does not move the stored level, so this button does it, and only if the next level exists
// and is open. In sub-mode 5 at level 4, an open level of 4 keeps the player there, while 5 lets
// level 5 start. Level 10 has no successor, so the press changes neither level nor scene.
TEST(Navigation, NextLevelAfterALossGoesOnOnlyToAnOpenLevel) {
  struct Case {
    int subMode, level, open;
    int after;
    bool leaves;
  };
  const Case cases[] = {{1, 4, 10, 5, true}, {1, 10, 10, 10, false}, {5, 4, 4, 4, false}, {5, 4, 5, 5, true},
                        {5, 9, 10, 10, true}};
  for (const auto& c : cases) {
    Leaving f;
    f.leaveable();
    f.e.prefs().setInt("1SubMode" + std::to_string(c.subMode) + "UnlockLevel", c.open);
    f.start(1, c.level, c.subMode);
    // Written again after the start, so that the case's value is the one in force when the button
    // is pressed.
    if (c.subMode == 5) f.e.prefs().setInt("1SubMode5UnlockLevel", c.open);
    f.pa().GameLossMethod();
    f.pa().NextFailedClick();
    f.frames(1);
    EXPECT_EQ(f.e.prefs().getInt("Level"), c.after) << c.subMode << " " << c.level;
    EXPECT_EQ(f.e.activeSceneName(), c.leaves ? "Loading" : "ParkingCityFixture") << c.subMode << " " << c.level;
  }
}

TEST(Navigation, TheMenuButtonsOpenTheMenuOnTheirPanelWithTimeAndSoundBack) {
  struct Case {
    void (PlayArea::*button)();
    int panel;
  };
  const Case cases[] = {{&PlayArea::HomeClick, 1}, {&PlayArea::ChooseSubModeClick, 2}, {&PlayArea::ChooseLevelClick, 3}};
  for (const auto& c : cases) {
    Leaving f;
    f.leaveable();
    f.start();
    f.pa().PauseClick();
    // Longer than the second the pause waits before freezing, so the buttons are pressed with time
    // really stopped.
    f.seconds(1.2);
    ASSERT_EQ(f.e.time().timeScale(), 0.0f);
    // The panel number is static; clearing it keeps the previous case's value from passing for
    // this one.
    ChooseMode::ModeSelectNo = 0;
    (f.pa().*c.button)();
    EXPECT_EQ(ChooseMode::ModeSelectNo, c.panel);
    // Checked before another frame runs: the button itself must restart time, or the menu would
    // open frozen.
    EXPECT_EQ(f.e.time().timeScale(), 1.0f);
    EXPECT_EQ(engine::AudioListener::volume(), 1.0f);
    f.frames(1);
    EXPECT_EQ(f.e.activeSceneName(), "ChooseMode");
  }
}

using Buttons = CourseFixture;

TEST_F(Buttons, TheDriveReverseSwitchTogglesAndFollowsTheKeys) {
  start();
  auto& knob = e.createObject("GearButton").addComponent<engine::Image>();
  knob.rectTransform().setPivot({0.49f, -0.125f});
  pa().GearButton = &knob;
  auto* car = pa().PlayerController;
  ASSERT_NE(car, nullptr);
  struct Press {
    glm::vec2 pivot;
    int gear;
  };
  // A pivot height of 0.26 means reverse (gear -1) and -0.125 means drive. Gear 0 is a forward
  // gear and not neutral, which is why neutral is checked apart from the gear.
  const Press presses[] = {{{0.49f, 0.26f}, -1}, {{0.49f, -0.125f}, 0}, {{0.49f, 0.26f}, -1}};
  for (const auto& p : presses) {
    pa().GearClick();
    EXPECT_EQ(knob.rectTransform().pivot(), p.pivot);
    EXPECT_EQ(car->targetGear(), p.gear);
    EXPECT_FALSE(car->neutral());
    seconds(1.0);
  }
  // Any other pivot the scene starts with leads to drive.
  knob.rectTransform().setPivot({0.5f, 0.5f});
  pa().GearClick();
  EXPECT_EQ(knob.rectTransform().pivot(), glm::vec2(0.49f, -0.125f));
  // A shift by the keys moves the switch too.
  auto* input = car->gameObject().getComponent<vehicle::VehicleInput>();
  ASSERT_TRUE(input->onKeyShift);
  // The callback is called directly in place of a key press. It names the gear wanted and does not
  // toggle: -1 puts the knob at reverse and 0 at drive.
  input->onKeyShift(-1);
  EXPECT_EQ(knob.rectTransform().pivot(), glm::vec2(0.49f, 0.26f));
  input->onKeyShift(0);
  EXPECT_EQ(knob.rectTransform().pivot(), glm::vec2(0.49f, -0.125f));
}

TEST_F(Buttons, ChoosingASchemeOnTheCourseKeepsItForLaterLevels) {
  start();
  // The choice reaches both the store and the running car at once, without a reload.
  pa().ChangeController(1);
  EXPECT_EQ(e.prefs().getInt("Controller"), 1);
  EXPECT_EQ(pa().PlayerController->controlScheme, 1);
  pa().ChangeController(2);
  EXPECT_EQ(e.prefs().getInt("Controller"), 2);
}

} // namespace
