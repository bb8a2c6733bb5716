// Every button of the course reaches its operation through the operation
// table, pressed as a finger would (the console's `tap`), in the state where
// a player sees it; and the pictures that show a state follow it.
#include "CourseFixture.h"
#include "CourseStates.h"

#include "playarea/CourseInterface.h"
#include "engine/anim/Animation.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiSystem.h"
#include "vehicle/VehicleController.h"

#include <fmt/format.h>

namespace coursetest {
namespace {

// One row of the table below. `state` must match the name of a course state exactly, because
// scriptOf looks it up by that name. `reaches` is compared letter for letter with what boundTo
// returns.
struct ButtonCase {
  const char* state;
  const char* button;
  const char* reaches; // every operation the press runs, in order
};

// Each operation is written with its argument, 0 included, and several are joined by " + " in the
// order they are bound. The camera buttons bind two: the colour first, then the angle, so swapping
// them in a row fails the comparison.
const ButtonCase kButtons[] = {
    {"in play", "PauseButton", "PlayArea.PauseClick 0"},
    {"in play", "ControllerButton", "PlayArea.ControllClick 0"},
    {"in play", "GearButton", "PlayArea.GearClick 0"},
    {"in play", "CameraImg0", "CarCamera.ChangeCameraColor 0 + CarCamera.ChangeCameraAngle 40"},
    {"in play", "CameraImg1", "CarCamera.ChangeCameraColor 1 + CarCamera.ChangeCameraAngle 360"},
    {"in play", "CameraImg2", "CarCamera.ChangeCameraColor 2 + CarCamera.ChangeCameraAngle 180"},
    {"in play", "CameraImg3", "CarCamera.ChangeCameraColor 3 + CarCamera.ChangeCameraAngle 90"},
    {"in play", "CameraImg4", "CarCamera.ChangeCameraColor 4 + CarCamera.ChangeCameraAngle 0"},
    {"control chooser", "arrowImg", "PlayArea.ChangeController 0"},
    {"control chooser", "tiltImg", "PlayArea.ChangeController 1"},
    {"control chooser", "steeringImg", "PlayArea.ChangeController 2"},
    {"control chooser", "ControllerCloseButton", "PlayArea.ControllCloseClick 0"},
    {"pause", "ResumeButton", "PlayArea.ResumeClick 0"},
    {"pause", "PauseRestartButton", "PlayArea.RestartClick 0"},
    {"pause", "PauseLevelsButton", "PlayArea.ChooseLevelClick 0"},
    {"pause", "PauseHomeButton", "PlayArea.HomeClick 0"},
    {"pause", "PauseControlsButton", "PlayArea.ControllClick 0"},
    {"win", "WinNextButton", "PlayArea.RestartClick 0"},
    {"win", "WinReplayButton", "PlayArea.RetryClick 0"},
    {"win", "WinHomeButton", "PlayArea.HomeClick 0"},
    {"win", "WinLevelsButton", "PlayArea.ChooseLevelClick 0"},
    {"win", "WinSubModesButton", "PlayArea.ChooseSubModeClick 0"},
    {"win", "WinRateButton", "PlayArea.RateUs 0"},
    {"win", "WinMoreGamesButton", "PlayArea.MoreGame 0"},
    {"rating prompt", "RateYesButton", "PlayArea.RateYesClick 0"},
    {"rating prompt", "RateLaterButton", "PlayArea.RateLaterClick 0"},
    {"loss", "LossRetryButton", "PlayArea.RestartClick 0"},
    {"loss", "LossNextButton", "PlayArea.NextFailedClick 0"},
    {"loss", "LossHomeButton", "PlayArea.HomeClick 0"},
    {"loss", "LossLevelsButton", "PlayArea.ChooseLevelClick 0"},
    {"rewind offer", "RewindYesButton", "PlayArea.ShowAddRewind 0"},
    {"rewind offer", "RewindNoButton", "PlayArea.CloseRewindClick 0"},
    {"rewinding", "ResumeRewindButton", "PlayArea.ResumeRewind 0"},
};

// Turns a state's name into the console script that brings a freshly opened course there.
std::string scriptOf(const std::string& state) {
  for (const CourseState& s : courseStates())
    if (state == s.name) return s.script;
  // An unknown name throws instead of giving an empty script, which would leave the course as it
  // opened and have the button pressed in the wrong state.
  throw std::runtime_error("no state " + state);
}

// Writes a button's bindings in the form the tables use, for example "CarCamera.ChangeCameraColor
// 0 + CarCamera.ChangeCameraAngle 40". The separator goes in only once something has been written,
// so one binding stands alone and a button with none gives an empty string.
std::string boundTo(const engine::Button& b) {
  std::string out;
  for (const auto& c : b.bindings())
    out += fmt::format("{}{}.{} {}", out.empty() ? "" : " + ", c.className, c.operation, c.argument);
  return out;
}

struct CourseButtonsTest : CourseFixture {};

TEST_F(CourseButtonsTest, EveryButtonReachesItsOperationWhenTapped) {
  for (const ButtonCase& c : kButtons) {
    // All rows run in one test, so each failure has to name the state and button it belongs to.
    SCOPED_TRACE(std::string(c.state) + ": " + c.button);
    // The course is opened again for each row, because the tap of the row before has changed its
    // state.
    open();
    seconds(0.3);
    run(scriptOf(c.state));
    auto* button = object(c.button).getComponent<engine::Button>();
    ASSERT_NE(button, nullptr);
    // This checks only what is bound. The click count after the tap then shows that the bound
    // operations really ran.
    EXPECT_EQ(boundTo(*button), c.reaches);
    // Only the rise is tested, so presses made by the script on its way to this state do not
    // matter.
    const int before = button->clickCount();
    run(std::string("tap ") + c.button);
    // The count rises only when every bound operation ran through the table.
    EXPECT_EQ(button->clickCount(), before + 1);
  }
}

TEST_F(CourseButtonsTest, EveryPanelOpensAndClosesThroughItsButtons) {
  open();
  seconds(0.3);
  // Several console lines go in one call. Their answers come back in the same order, one to a
  // line, with no line break after the last.
  EXPECT_EQ(run("active PlayAreaAlert\nactive PauseAlert\nactive RewindObject"),
            "PlayAreaAlert=true\nPauseAlert=false\nRewindObject=false");
  run("tap PauseButton\nseconds 0.3");
  EXPECT_EQ(run("active PauseAlert"), "PauseAlert=true");
  run("tap PauseControlsButton");
  EXPECT_EQ(run("active ControllerAlert"), "ControllerAlert=true");
  // The control chooser was opened from the pause panel, so it is closed first and the game
  // resumed after it. The 0.4 s gives the pause panel's closing clip time to end and hide it.
  run("tap ControllerCloseButton\ntap ResumeButton\nseconds 0.4");
  EXPECT_EQ(run("active ControllerAlert\nactive PauseAlert\ntimescale"),
            "ControllerAlert=false\nPauseAlert=false\ntimescale=1");

  // The crash runs on a clock: 0.5 s in, the crash panel shows and the in-play panel is gone. By
  // 0.5 + 1.5 = 2 s the rewind offer has taken its place.
  run("op PlayArea.GameCrashMethod\nseconds 0.5");
  EXPECT_EQ(run("active CrashAlert\nactive PlayAreaAlert"), "CrashAlert=true\nPlayAreaAlert=false");
  run("seconds 1.5");
  EXPECT_EQ(run("active CrashAlert\nactive RewindAlert"), "CrashAlert=false\nRewindAlert=true");
  run("tap RewindYesButton\nseconds 0.5");
  EXPECT_EQ(run("active RewindAlert\nactive RewindObject\nactive PlayAreaAlert"),
            "RewindAlert=false\nRewindObject=true\nPlayAreaAlert=true");
  // Resuming must also clear GameOver, or the attempt would stay lost with the panels of a live
  // one.
  run("tap ResumeRewindButton\nframes 1");
  EXPECT_EQ(run("active RewindObject\nget PlayArea.GameOver"), "RewindObject=false\nPlayArea.GameOver=false");
}

// One dialog: the script that opens it, the player of its clips, the panel shown and hidden, and
// the tap that closes it.
struct ClipCase {
  const char* what;
  const char* opens;
  // A pointer to the member rather than to an animation, so the table can be built before any
  // course exists and is read from the PlayArea of the latest open().
  engine::Animation* PlayArea::*player;
  const char* panel;
  const char* closes;
};

// The waits must end while the Open clip is still playing: too short and the dialog has not come
// up, too long and the clip is over. The rating row sets both preferences to 0 first, so an answer
// kept in the store cannot decide the case.
const ClipCase kClips[] = {
    {"pause", "tap PauseButton", &PlayArea::pauseAnimation, "PauseAlert", "tap ResumeButton"},
    {"rewind offer", "op PlayArea.GameCrashMethod\nseconds 1.55", &PlayArea::rewindAnimation, "RewindAlert",
     "tap RewindNoButton"},
    {"rating prompt", "pref set int RateYes 0\npref set int Rate 0\nop PlayArea.GameWinMethod\nseconds 0.75",
     &PlayArea::rateUsAnimation, "RateUsAlert", "tap RateLaterButton"},
};

TEST_F(CourseButtonsTest, DialogsOpenAndCloseWithTheirClips) {
  for (const ClipCase& c : kClips) {
    SCOPED_TRACE(c.what);
    open();
    seconds(0.3);
    run(c.opens);
    engine::Animation* player = playArea().*c.player;
    ASSERT_NE(player, nullptr);
    EXPECT_TRUE(player->isPlaying("Open"));
    EXPECT_EQ(run(std::string("active ") + c.panel), std::string(c.panel) + "=true");
    // There is no wait after this, so the tap itself must start the Close clip. The panel is
    // looked at 0.3 s later, when the clip has had time to finish.
    run(c.closes);
    EXPECT_TRUE(player->isPlaying("Close"));
    run("seconds 0.3");
    EXPECT_EQ(run(std::string("active ") + c.panel), std::string(c.panel) + "=false");
  }
  // The win and loss panels open with theirs and stay.
  open();
  run("op PlayArea.GameWinMethod");
  EXPECT_TRUE(playArea().gameWinAnimation->isPlaying("Open"));
  open();
  run("op PlayArea.GameLossMethod");
  EXPECT_TRUE(playArea().gameLossAnimation->isPlaying("Open"));
}

TEST_F(CourseButtonsTest, TheGearKnobSlidesBetweenDriveAndReverse) {
  open();
  seconds(0.3);
  // The rectangles are taken before the tap. The letters serve as fixed marks, and only the height
  // is compared because the knob stands beside them, not on them.
  const engine::Rect drive = rectOf("GearButton");
  const engine::Rect d = rectOf("GearDriveLetter"), r = rectOf("GearReverseLetter");
  EXPECT_NEAR(drive.center().y, d.center().y, 0.5f) << "the knob stands beside D";
  run("tap GearButton");
  const engine::Rect reverse = rectOf("GearButton");
  EXPECT_NEAR(reverse.center().y, r.center().y, 0.5f) << "the knob stands beside R";
  // The pivot is not the middle of the knob, which is why its place is judged by the centre of its
  // rectangle.
  EXPECT_EQ(engine::ensureRect(object("GearButton")).pivot(), glm::vec2(0.49f, 0.26f));
  // A press anywhere on the switch counts, the letter beside the knob too.
  EXPECT_EQ(boundTo(*object("GearSwitch").getComponent<engine::Button>()), "PlayArea.GearClick 0");
  // `tap` takes an object's name, but this press must land on a chosen point, the letter D, so it
  // goes straight to the UI system. Down and up carry the same pointer number, 7, to make one
  // press.
  auto* ui = e.system<engine::UiSystem>();
  ui->pointerDown(e, 7, d.center());
  ui->pointerUp(e, 7, d.center());
  EXPECT_NEAR(rectOf("GearButton").center().y, d.center().y, 0.5f);
}

TEST_F(CourseButtonsTest, TheGearKnobFollowsAShiftMadeWithoutIt) {
  // "Show me" shifts the gearbox itself; the switch must not say D while the car reverses.
  open();
  seconds(0.3);
  const engine::Rect d = rectOf("GearDriveLetter"), r = rectOf("GearReverseLetter");
  // The console shifts the gearbox without touching the switch, and the one frame lets the picture
  // catch up.
  run("gear -1\nframes 1");
  EXPECT_NEAR(rectOf("GearButton").center().y, r.center().y, 0.5f) << "the knob stands beside R";
  // The next tap on it goes back into drive, as the knob beside R promises.
  run("tap GearButton\nframes 1");
  // The tap has to start from the gear the car is in: from -1 it gives 0. A switch that went by
  // its own last press would still believe in drive and choose reverse again.
  EXPECT_EQ(playArea().PlayerController->targetGear(), 0);
  EXPECT_NEAR(rectOf("GearButton").center().y, d.center().y, 0.5f) << "the knob stands beside D";
}

TEST_F(CourseButtonsTest, TheChosenViewIsTintedAndUnderlined) {
  open();
  seconds(0.3);
  // The course opens with the view of CameraImg4, the button for angle 0, so choosing CameraImg1
  // moves both the tint and the underline.
  const engine::Rect start = rectOf("CameraSelected");
  EXPECT_NEAR(start.center().x, rectOf("CameraImg4").center().x, 0.5f);
  run("tap CameraImg1\nframes 1");
  EXPECT_EQ(object("CameraImg1").getComponent<engine::Image>()->color, course::kChosenView);
  // White leaves a picture's own colours as they are, so the view chosen before has lost its tint.
  EXPECT_EQ(object("CameraImg4").getComponent<engine::Image>()->color, glm::vec4(1.0f));
  EXPECT_NEAR(rectOf("CameraSelected").center().x, rectOf("CameraImg1").center().x, 0.5f);
  // Heights grow upwards: the top edge of the line may reach at most half a unit above the bottom
  // edge of the button.
  EXPECT_LT(rectOf("CameraSelected").yMax(), rectOf("CameraImg1").yMin() + 0.5f) << "under the button";
}

TEST_F(CourseButtonsTest, TheMissionNumberShowsInAllThreePlaces) {
  // Missions are numbered on through the sub-modes, ten levels to each: sub-mode 3, level 4 is (3
  // - 1) * 10 + 4 = 24.
  e.prefs().setInt(state::kSubMode, 3);
  e.prefs().setInt(state::kLevel, 4);
  open();
  run("frames 1");
  EXPECT_EQ(run("text MissionNo0\ntext MissionNo1\ntext MissionNo2\ntext LossMissionNo"),
            "MissionNo0=\"24\"\nMissionNo1=\"24\"\nMissionNo2=\"24\"\nLossMissionNo=\"24\"");
}

TEST_F(CourseButtonsTest, TheNextLevelButtonShowsALockWhenThereIsNoOpenLevelAfter) {
  struct Case {
    int subMode, level, open;
    bool locked;
  };
  // `open` is the highest level unlocked. From level 3 the next is 4: locked with 3 open, free
  // with 4 open. After level 10 there is no next level, so the lock shows although all ten are
  // open.
  const Case cases[] = {{5, 3, 3, true}, {5, 3, 4, false}, {1, 4, 10, false}, {1, 10, 10, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("sub-mode {} level {} open {}", c.subMode, c.level, c.open));
    e.prefs().setInt(state::kSubMode, c.subMode);
    e.prefs().setInt(state::kLevel, c.level);
    e.prefs().setInt(state::unlockLevelKey(1, c.subMode), c.open);
    open();
    run("op PlayArea.GameLossMethod\nseconds 0.3");
    EXPECT_EQ(run("active LossNextLock"), c.locked ? "LossNextLock=true" : "LossNextLock=false");
    EXPECT_EQ(run("text LossNextButtonCaption"), c.locked ? "LossNextButtonCaption=\"LOCKED\""
                                                         : "LossNextButtonCaption=\"NEXT LEVEL\"");
  }
}

TEST_F(CourseButtonsTest, TheWinPanelsMainButtonSaysWhetherItGoesOnOrPlaysTheLastLevelAgain) {
  // Levels 9 and 10 stand on either side of the limit: 9 still has a level after it, 10 does not.
  const std::pair<int, const char*> cases[] = {{4, "NEXT"}, {9, "NEXT"}, {10, "AGAIN"}};
  for (auto [level, caption] : cases) {
    SCOPED_TRACE(level);
    e.prefs().setInt(state::kLevel, level);
    open();
    run("op PlayArea.GameWinMethod\nframes 1");
    EXPECT_EQ(run("text WinNextButtonCaption"), fmt::format("WinNextButtonCaption=\"{}\"", caption));
  }
}

TEST_F(CourseButtonsTest, TheRewindSliderScrubsAsADrag) {
  open();
  seconds(1.0);
  // Two seconds bring up the rewind offer, and the two after the tap let the rewind run to its end
  // by itself. The slider is moved only once that has stopped.
  run("op PlayArea.GameCrashMethod\nseconds 2\ntap RewindYesButton\nseconds 2");
  EXPECT_EQ(run("get TimeKeeper.isRewinding"), "TimeKeeper.isRewinding=false");
  auto* slider = object("RewindSlider").getComponent<engine::Slider>();
  // The value 2 set next must lie within the slider's range.
  EXPECT_GE(slider->maxValue(), 2.0f);
  EXPECT_EQ(run("slider RewindSlider 2"), "RewindSlider=2");
  // The slider counts one higher than the index it sets: 2 gives 1.
  EXPECT_EQ(run("get TimeKeeper.indexVal"), "TimeKeeper.indexVal=1");
}

TEST_F(CourseButtonsTest, AClosingPanelLetsTheNextTapThroughToWhatItUncovers) {
  open();
  seconds(0.3);
  run("tap PauseButton\nseconds 1.2\ntap ResumeButton\nframes 1");
  // Without the clip still running, the next tap would meet no closing panel and prove nothing.
  ASSERT_TRUE(playArea().pauseAnimation->isPlaying("Close"));
  // Still fading out over the pause button, the panel no longer takes the tap.
  run("tap PauseButton\nseconds 0.5");
  EXPECT_EQ(run("active PauseAlert"), "PauseAlert=true") << "paused again, and the closing clip did not hide it";
}

TEST_F(CourseButtonsTest, ADemosWinGoesOnToTheNextLevelWhereThatIsOpen) {
  // The demo goes on only if the next level is already open: with 6 open, level 4 leads to 5, but
  // with 4 open it stays at 4 and offers to play again. Level 10 has nothing after it.
  const struct {
    int subMode, open, level, next;
    const char* caption;
  } cases[] = {{1, 10, 4, 5, "NEXT"}, {5, 6, 4, 5, "NEXT"}, {5, 4, 4, 4, "AGAIN"}, {1, 10, 10, 10, "AGAIN"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(fmt::format("sub-mode {} level {}", c.subMode, c.level));
    e.prefs().setInt(state::kSubMode, c.subMode);
    e.prefs().setInt(state::unlockLevelKey(1, c.subMode), c.open);
    e.prefs().setInt(state::kLevel, c.level);
    open();
    playArea().Demo = true;
    run("op PlayArea.GameWinMethod\nframes 1");
    // The win itself stores the level to play next, before any button is pressed. The main button
    // only runs RestartClick, so the stored level and the caption have to agree.
    EXPECT_EQ(e.prefs().getInt(state::kLevel), c.next);
    EXPECT_EQ(e.prefs().getInt(state::unlockLevelKey(1, c.subMode)), c.open) << "a demo opens nothing";
    // The stars are looked up under the level that was won, since the stored level may have moved
    // on by now.
    EXPECT_EQ(e.prefs().getInt(state::starKey(1, c.subMode, c.level)), 0) << "nor keeps stars";
    EXPECT_EQ(run("text WinNextButtonCaption"), fmt::format("WinNextButtonCaption=\"{}\"", c.caption));
  }
}

// A scheme number the control chooser has no button for is refused with an
// error and stores nothing: the course would read it as some other scheme.
TEST_F(CourseButtonsTest, AControlSchemeTheChooserDoesNotOfferIsRefused) {
  e.prefs().setInt(state::kController, 1);
  open();
  // The chooser's buttons send 0, 1 and 2, so these two numbers lie on either side of that range.
  for (const char* line : {"op PlayArea.ChangeController 7", "op PlayArea.ChangeController -1"}) {
    std::ostringstream out;
    EXPECT_FALSE(console.execute(line, out)) << line;
    // Searching backwards from position 0 can match only at the very start, so this asks whether
    // the answer begins with "error: ".
    EXPECT_EQ(out.str().rfind("error: ", 0), 0u) << line << " answered " << out.str();
  }
  // Still the 1 stored before the course opened, so neither refused call wrote its number.
  EXPECT_EQ(e.prefs().getInt(state::kController), 1);
}

} // namespace
} // namespace coursetest
