// The end of an attempt: what a win stores and shows, the loss panel, the
// rating prompt's cadence, the clock under pause, and the back key.
#include "CourseFixture.h"

#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"

namespace {

using Results = CourseFixture;

// The engine owns the object and its label, so the reference lasts as long as the course's engine.
// A new label stays empty until the play area writes to it.
engine::Label& label(engine::Engine& e, const char* name) { return e.createObject(name).addComponent<engine::Label>(); }

// Four wins of the same level run in one course, so each case starts from the records the one
// before it left. Record keys join mode, sub-mode and level: 124 is mode 1, sub-mode 2, level 4.
TEST_F(Results, AWinStoresTheBestOfEachAndAdvancesTheLevel) {
  start(1, 4, 2, 25.0f); // sub-mode 2 doubles the target: 50 s
  auto& p = e.prefs();
  auto& best = label(e, "GameWinBestTimeTxt");
  auto& target = label(e, "GameWinTargetTimeTxt");
  auto& score = label(e, "GameWinScoreTxt");
  pa().GameWinBestTimeTxt = &best;
  pa().GameWinTargetTimeTxt = &target;
  pa().GameWinScoreTxt = &score;
  struct Case {
    float t;
    float storedBest;
    int storedStars;
    const char* bestShown;
  };
  // First win, a slower one, a faster one (with fewer stars, which are kept).
  const Case cases[] = {{40.9f, 40.9f, 3, "00:40.90"}, {60.0f, 40.9f, 3, "00:40.90"}, {30.0f, 30.0f, 3, "00:30.00"},
                        {80.0f, 30.0f, 3, "00:30.00"}};
  // The test knows no score formula: it takes the highest score the panel has shown so far and
  // expects the store to hold that.
  int bestScore = 0;
  for (const auto& c : cases) {
    // Each win leaves Level at 5 and GameOver set, so both are put back to make the next one a win
    // of level 4 again.
    p.setInt("Level", 4);
    pa().GameOver = false;
    pa().TimerCounter = c.t;
    pa().GameWinMethod();
    EXPECT_TRUE(pa().GameOver);
    EXPECT_FLOAT_EQ(p.getFloat("124BESTTIME"), c.storedBest) << c.t;
    EXPECT_EQ(p.getInt("124STAR"), c.storedStars) << c.t;
    EXPECT_EQ(best.text(), c.bestShown) << c.t;
    EXPECT_EQ(target.text(), "00:50.00");
    bestScore = std::max(bestScore, std::stoi(score.text()));
    EXPECT_EQ(p.getInt("124BESTSCORE"), bestScore);
    EXPECT_EQ(p.getInt("Level"), 5);
  }
}

TEST_F(Results, TheLevelAdvanceStopsAtTenAndOpensTheNextLevelInTheCareer) {
  struct Case {
    int level, after, unlockBefore, unlockAfter;
  };
  // The win opens the level after the one won but never lowers the mark: winning 9 with 4 open
  // gives 10, while winning 2 with 7 open leaves 7. At 10 both values stay put.
  const Case cases[] = {{3, 4, 3, 4}, {10, 10, 10, 10}, {9, 10, 4, 10}, {2, 3, 7, 7}};
  for (const auto& c : cases) {
    Course f;
    // Sub-mode 5 is used because start() stores 10 as the unlock level of sub-modes 1 to 4, which
    // would overwrite a value set here.
    f.e.prefs().setInt("3SubMode5UnlockLevel", c.unlockBefore);
    f.start(3, c.level, 5);
    f.pa().TimerCounter = 10.0f;
    f.pa().GameWinMethod();
    EXPECT_EQ(f.e.prefs().getInt("Level"), c.after) << c.level;
    EXPECT_EQ(f.e.prefs().getInt("3SubMode5UnlockLevel"), c.unlockAfter) << c.level;
  }
}

TEST_F(Results, ADemonstrationWinStoresNothing) {
  start(1, 4);
  pa().Demo = true;
  pa().TimerCounter = 20.0f;
  pa().GameWinMethod();
  EXPECT_TRUE(pa().GameOver);
  EXPECT_EQ(e.prefs().getInt("114STAR"), 0);
  EXPECT_EQ(e.prefs().getFloat("114BESTTIME"), 0.0f);
  EXPECT_EQ(e.prefs().getInt("Level"), 5) << "only the stored level moves on, for NEXT: level 5 is open";
  // This is still the 10 that start() stored.
  EXPECT_EQ(e.prefs().getInt("1SubMode1UnlockLevel"), 10);
  // An ordinary win would have turned Rate from 0 to 1.
  EXPECT_EQ(e.prefs().getInt("Rate"), 0);
}

TEST_F(Results, TheLossPanelOfALevelNeverWonShowsNoBestTime) {
  start(1, 4, 1, 50.0f);
  auto& best = label(e, "GameLossBestTimeTxt");
  auto& target = label(e, "GameLossTargetTimeTxt");
  pa().GameLossBestTimeTxt = &best;
  pa().GameLossTargetTimeTxt = &target;
  pa().GameLossMethod();
  EXPECT_TRUE(pa().GameOver);
  // With no best time stored the value reads as zero, which is shown as a time and not left blank.
  EXPECT_EQ(best.text(), "00:00.00");
  EXPECT_EQ(target.text(), "00:50.00");
  EXPECT_EQ(e.prefs().getInt("Level"), 4);
}

TEST_F(Results, TheRatingPromptComesEverySecondWinUntilAccepted) {
  struct Win {
    int rateYes;
    int rateBefore;
    bool prompt;
    int rateAfter;
  };
  // Rate flips with each win, and the prompt comes on the flip from 0 to 1. Once RateYes is 1,
  // Rate stays as it was and no prompt comes.
  const Win wins[] = {{0, 0, true, 1}, {0, 1, false, 0}, {0, 0, true, 1}, {1, 0, false, 0}, {1, 1, false, 1}};
  for (const auto& w : wins) {
    Course f;
    f.e.prefs().setInt("RateYes", w.rateYes);
    f.e.prefs().setInt("Rate", w.rateBefore);
    f.start();
    f.pa().TimerCounter = 12.0f;
    f.pa().GameWinMethod();
    // Checked before any frame runs, as the sequence is over within the 0.8 s stepped below.
    EXPECT_EQ(f.pa().isSequenceRunning("rateUS"), w.prompt) << w.rateBefore;
    EXPECT_EQ(f.e.prefs().getInt("Rate"), w.rateAfter);
    f.seconds(0.8);
    EXPECT_FALSE(f.pa().isSequenceRunning("rateUS"));
  }
  Course f;
  f.start();
  f.pa().RateYesClick();
  EXPECT_EQ(f.e.prefs().getInt("RateYes"), 1);
}

TEST_F(Results, PauseStopsTheClockAfterASecondAndResumeCarriesOn) {
  start();
  seconds(2.0);
  pa().PauseClick();
  EXPECT_EQ(e.time().timeScale(), 1.0f); // the panel opens at once, the freeze a second later
  seconds(1.1);
  EXPECT_EQ(e.time().timeScale(), 0.0f);
  const float frozen = pa().TimerCounter;
  // Frames still step while the time scale is 0, so a clock that ignored the scale would move on
  // here.
  seconds(3.0);
  EXPECT_FLOAT_EQ(pa().TimerCounter, frozen);
  pa().ResumeClick();
  EXPECT_EQ(e.time().timeScale(), 1.0f);
  seconds(1.0);
  // The tolerance is a little over one frame of 1/60 s.
  EXPECT_NEAR(pa().TimerCounter, frozen + 1.0f, 0.02f);
}

TEST_F(Results, AResumeWithinTheFirstSecondWithdrawsThePendingFreeze) {
  // 0.95 s is 57 frames, three short of the freeze. The two seconds after the resume run well past
  // the moment it was due.
  for (double wait : {0.0, 0.3, 0.95}) {
    Course f;
    f.start();
    f.pa().PauseClick();
    f.seconds(wait);
    f.pa().ResumeClick();
    f.seconds(2.0);
    EXPECT_EQ(f.e.time().timeScale(), 1.0f) << wait;
  }
}

TEST_F(Results, TheBackKeyOpensThePausePanelAndClosesIt) {
  start();
  auto& chooser = e.createObject("ControllerAlert").addComponent<engine::Panel>();
  pa().ControllerAlert = &chooser;
  // The chooser must start hidden, since the back key closes an open chooser before it touches the
  // pause panel.
  PlayArea::setPanelShown(&chooser, false);
  pa().BackKey();
  EXPECT_TRUE(pa().paused());
  seconds(1.2);
  EXPECT_EQ(e.time().timeScale(), 0.0f);
  // The scheme chooser over the pause panel closes first.
  pa().ControllClick();
  // If the chooser were not open, the next back key would close the pause panel instead and the
  // checks after it would mean nothing.
  ASSERT_TRUE(PlayArea::panelShown(&chooser));
  pa().BackKey();
  EXPECT_FALSE(PlayArea::panelShown(&chooser));
  EXPECT_TRUE(pa().paused());
  pa().BackKey();
  EXPECT_FALSE(pa().paused());
  EXPECT_EQ(e.time().timeScale(), 1.0f);
  // Over the results the back key does not pause a finished attempt.
  pa().GameLossMethod();
  pa().BackKey();
  EXPECT_FALSE(pa().paused());
}

TEST_F(Results, AWinDuringTheLastCrashNoticeStands) {
  start();
  auto& lossText = label(e, "GameLossTargetTimeTxt");
  pa().GameLossTargetTimeTxt = &lossText;
  pa().OneTimeRewind = 0;
  pa().startGameCrash();
  seconds(0.5);
  pa().TimerCounter = 12.0f;
  // The win comes half a second into the notice, and the 1.5 s that follow leave time for the
  // pending loss to arrive if it had not been dropped.
  pa().GameWinMethod(); // the bar filled while the notice showed
  seconds(1.5);
  EXPECT_EQ(lossText.text(), ""); // the loss never filled its panel
  EXPECT_EQ(e.prefs().getInt("111STAR"), 3);
}

} // namespace
