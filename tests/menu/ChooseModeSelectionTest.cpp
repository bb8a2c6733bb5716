// Mode, sub-mode and level selection through the menu's own operations.
#include "MenuFixture.h"

#include "menu/MenuLayout.h"

namespace menutest {
namespace {

using SelectionTest = MenuFixture;

// The total of 120 is four sub-modes of ten levels with three stars each. Text indices start at 0,
// so ModesStar1 belongs to mode 2.
TEST_F(SelectionTest, ModeTotalsAfterTheFirstRunAndWithEverySubModeOneToFourWon) {
  open();
  for (int i = 0; i < 3; ++i) EXPECT_EQ(text("ModesStar" + std::to_string(i)), "0/120") << i;

  for (int s = 1; s <= 4; ++s) winAll(2, s, 3);
  winAll(2, 5, 3); // sub-mode 5 never counts
  // Mode 3 wins nothing but sub-mode 5, so its total must stay at 0 even with all ten levels open
  // there.
  winAll(3, 5, 3);
  e.prefs().setInt(state::unlockLevelKey(3, 5), 10);
  op("ModeSelect", 2);
  op("BackSubMode"); // refreshes the totals
  EXPECT_EQ(text("ModesStar0"), "0/120");
  EXPECT_EQ(text("ModesStar1"), "120/120");
  EXPECT_EQ(text("ModesStar2"), "0/120");
}

// Rounding to hundredths comes before the split into minutes: 59.9996 becomes 60.00 and shows as
// 01:00.00, not 00:60.00. Hours are dropped: 3661.5 s is 61 minutes 1.5 s and shows as 01:01.50.
TEST_F(SelectionTest, BestTimesShowMinutesSecondsAndHundredths) {
  firstRunDone();
  const std::pair<float, const char*> cases[] = {
      {0.0f, "00:00.00"}, {65.4321f, "01:05.43"}, {59.9996f, "01:00.00"}, {3661.5f, "01:01.50"}};
  // Levels count from 1 in the keys and from 0 in the text names. Level 10 gets no time here, so
  // LevelScores9 checks the text for a missing record.
  for (int i = 0; i < 4; ++i) e.prefs().setFloat(state::bestTimeKey(3, 2, i + 1), cases[i].first);
  open();
  op("ModeSelect", 3);
  op("SubModeClick", 2);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(text("LevelScores" + std::to_string(i)), cases[i].second) << cases[i].first;
  EXPECT_EQ(text("LevelScores9"), "00:00.00");
}

// The level buttons name the chosen mode's courses, a long title over two lines.
TEST_F(SelectionTest, LevelButtonsShowTheTitlesOfTheChosenModesCourses) {
  firstRunDone();
  open();
  op("ModeSelect", 1);
  op("SubModeClick", 1);
  EXPECT_EQ(text("LevelTitles0"), "First bay");
  // Goes back through both panels to choose another mode, which shows that the titles are refilled
  // and not left from the first choice.
  op("BackLevel");
  op("BackSubMode");
  op("ModeSelect", 3);
  op("SubModeClick", 2);
  EXPECT_EQ(text("LevelTitles9"), "Round and\nback in");
}

// Lock i shows when i is at or above the count, held to 0 through 10. A stored 6 locks indices 6
// to 9, -3 locks all ten and 57 locks none.
TEST_F(SelectionTest, LocksFollowTheOpenLevelCountWhateverIsStored) {
  firstRunDone();
  open();
  op("ModeSelect", 1);
  for (int stored : {0, 6, 10, -3, 57}) {
    e.prefs().setInt(state::unlockLevelKey(1, 2), stored);
    // Choosing the sub-mode again makes the panel read the count just stored, so one open menu
    // serves all five cases.
    op("SubModeClick", 2);
    const int open = std::clamp(stored, 0, 10);
    for (int i = 0; i < 10; ++i)
      EXPECT_EQ(on("LevelLocks" + std::to_string(i)), i >= open) << "count " << stored << ", lock " << i;
  }
}

// Three levels are open, so level 4 is the first locked one and its padlock has index 3.
TEST_F(SelectionTest, TheTappedLockShakesItsPadlockAndComesToRest) {
  firstRunDone();
  e.prefs().setInt(state::unlockLevelKey(1, 5), 3);
  open();
  op("ModeSelect", 1);
  op("SubModeClick", 5);
  frames(30); // the level panel open
  op("SelectLevel", 4);
  // A few frames in, the clip is under way and the icon is off its rest position; checking at once
  // could still find it at 0.
  frames(3);
  auto* padlock = e.findIncludingInactive("LevelLocks3Icon")->getComponent<engine::RectTransform>();
  EXPECT_NE(padlock->anchoredPosition().x, 0.0f) << "shaking";
  EXPECT_FALSE(e.findIncludingInactive("LevelLocks4")->getComponent<engine::Animation>()->isPlaying())
      << "only the tapped lock";
  // Long enough for the shake to end. Position and scale must both return to rest, or repeated
  // taps would leave the padlock displaced.
  frames(30);
  EXPECT_EQ(padlock->anchoredPosition().x, 0.0f);
  EXPECT_EQ(padlock->transform().localScale().x, 1.0f);
}

// Six levels are open, so 7 is the first refused and 6 the last accepted. A refusal gives one
// click but no event, no stored level and no scene change.
TEST_F(SelectionTest, ALockedLevelOnlyClicksAndShakesItsPadlock) {
  firstRunDone();
  e.prefs().setInt(state::unlockLevelKey(2, 4), 6);
  e.prefs().setInt(state::kLevel, 3);
  open();
  op("ModeSelect", 2);
  op("SubModeClick", 4);
  // Taken after the mode and sub-mode choices, which report events of their own.
  const auto eventsBefore = events();
  const int clicksBefore = clicks();
  op("SelectLevel", 7);
  frames(3);
  EXPECT_TRUE(e.findIncludingInactive("LevelLocks6")->getComponent<engine::Animation>()->isPlaying(menu::kLockShake))
      << "the refusal is seen as well as heard";
  EXPECT_EQ(clicks(), clicksBefore + 1);
  EXPECT_EQ(events(), eventsBefore);
  EXPECT_EQ(pref(state::kLevel), 3);
  EXPECT_EQ(e.activeSceneName(), "ChooseMode");

  // The same menu still accepts an open level after a refusal.
  op("SelectLevel", 6);
  frames(1);
  EXPECT_EQ(pref(state::kLevel), 6);
  EXPECT_EQ(e.activeSceneName(), "Loading");
}

// The accepted ranges are 1 to 3 for modes, 1 to 5 for sub-modes and 1 to 10 for levels; the
// numbers tried lie just outside them, with some negative ones.
TEST_F(SelectionTest, OutOfRangeChoicesFromTheConsoleChangeNothing) {
  firstRunDone();
  e.prefs().setInt(state::kMode, 2);
  e.prefs().setInt(state::kLevel, 4);
  open();
  for (int bad : {0, 4, -1}) refused("ModeSelect", bad);
  // Checked before the valid choice of mode 1 below, which stores a new mode.
  EXPECT_EQ(pref(state::kMode), 2);
  op("ModeSelect", 1);
  for (int bad : {0, 6}) refused("SubModeClick", bad);
  EXPECT_EQ(get("SubMode"), "1");
  for (int bad : {0, 11, -5}) refused("SelectLevel", bad);
  // Gives a wrongly requested scene change time to show before the scene name is read.
  frames(2);
  EXPECT_EQ(pref(state::kLevel), 4);
  EXPECT_EQ(e.activeSceneName(), "ChooseMode");
}

// ModeSelectNo picks the panel the menu starts on: 1 for modes, 2 for sub-modes, 3 for levels.
TEST_F(SelectionTest, TheStartPanelFollowsModeSelectNo) {
  struct Case {
    int no;
    bool mode, subMode, level;
  };
  // 0 and 4 leave the panels as the scene has them: the mode panel shown.
  for (Case c : {Case{1, true, false, false},
                 {2, false, true, false},
                 {3, false, false, true},
                 {0, true, false, false},
                 {4, true, false, false}}) {
    // Set before the scene opens, because the panel is picked as the menu starts.
    ChooseMode::ModeSelectNo = c.no;
    open();
    EXPECT_EQ(active("ModeAlert"), c.mode) << c.no;
    EXPECT_EQ(active("SubModeAlert"), c.subMode) << c.no;
    EXPECT_EQ(active("LevelAlert"), c.level) << c.no;
    for (const char* overlay : {"SettingAlert", "ExitAlert", "NoInternetAlert", "tryAgainAlert"})
      EXPECT_FALSE(active(overlay)) << overlay << " with " << c.no;
    EXPECT_EQ(get("ModeSelectNo"), std::to_string(c.no));
  }
}

TEST_F(SelectionTest, AnUnknownStartPanelLeavesThePanelsAsTheSceneHasThem) {
  // A scene that shows the sub-mode and level panels and hides the mode panel keeps them so.
  for (int no : {0, 4}) {
    ChooseMode::ModeSelectNo = no;
    // Reverses the scene's usual panels, so that a fallback to the mode panel would be noticed;
    // with the usual scene it would look the same as leaving them alone.
    openWith([](engine::Engine& eng) {
      eng.findIncludingInactive("ModeAlert")->setActive(false);
      eng.findIncludingInactive("SubModeAlert")->setActive(true);
      eng.findIncludingInactive("LevelAlert")->setActive(true);
      eng.findIncludingInactive("SettingAlert")->setActive(true);
    });
    EXPECT_FALSE(active("ModeAlert")) << no;
    EXPECT_TRUE(active("SubModeAlert")) << no;
    EXPECT_TRUE(active("LevelAlert")) << no;
    EXPECT_FALSE(active("SettingAlert")) << no; // the overlays are closed whatever the number
  }
}

// Mode 3, sub-mode 1 has two levels open, so level 3 is refused and level 2 loads. No frames run
// between the choices, so the check must use the new mode while the panels are still changing.
TEST_F(SelectionTest, ALevelIsCheckedAgainstTheModeJustChosen) {
  firstRunDone();
  e.prefs().setInt(state::unlockLevelKey(3, 1), 2);
  open();
  op("ModeSelect", 3); // no waiting for the transition
  op("SubModeClick", 1);
  op("SelectLevel", 3);
  frames(1);
  EXPECT_EQ(e.activeSceneName(), "ChooseMode");
  op("SelectLevel", 2);
  frames(1);
  EXPECT_EQ(e.activeSceneName(), "Loading");
  EXPECT_EQ(pref(state::kMode), 3);
  EXPECT_EQ(pref(state::kLevel), 2);
}

// Starting on the level panel skips both choices, so mode and sub-mode have to come from the
// preferences. With five levels open, index 4 is unlocked and index 5 is locked.
TEST_F(SelectionTest, AReopenedLevelPanelShowsTheStoredModeAndSubMode) {
  firstRunDone();
  e.prefs().setInt(state::kMode, 3);
  e.prefs().setInt(state::kSubMode, 4);
  e.prefs().setInt(state::starKey(3, 4, 2), 2);
  e.prefs().setInt(state::unlockLevelKey(3, 4), 5);
  ChooseMode::ModeSelectNo = 3;
  open();
  EXPECT_EQ(get("Mode"), "3");
  EXPECT_EQ(get("SubMode"), "4");
  EXPECT_EQ(icon("LevelStars1"), "stars2");
  EXPECT_FALSE(active("LevelLocks4"));
  EXPECT_TRUE(active("LevelLocks5"));
}

// Counts are held to 0 through 3 when the picture is chosen: 9 shows stars3 and -2 shows stars0.
// The valid 1 shows that counts in range pass unchanged.
TEST_F(SelectionTest, DamagedStarCountsShowTheNearestPicture) {
  firstRunDone();
  e.prefs().setInt(state::starKey(1, 1, 1), 9);
  e.prefs().setInt(state::starKey(1, 1, 2), -2);
  e.prefs().setInt(state::starKey(1, 1, 3), 1);
  open();
  EXPECT_EQ(icon("LevelStars0"), "stars3");
  EXPECT_EQ(icon("LevelStars1"), "stars0");
  EXPECT_EQ(icon("LevelStars2"), "stars1");
}

TEST_F(SelectionTest, SubModeFiveOpensItsLevelsOneByOne) {
  firstRunDone();
  open();
  // Opening the menu stores a count of 1 for this sub-mode. The key is spelled out, so a change to
  // the stored name would fail here.
  EXPECT_EQ(pref("2SubMode5UnlockLevel"), 1);
  op("ModeSelect", 2);
  op("SubModeClick", 5);
  EXPECT_FALSE(on("LevelLocks0"));
  EXPECT_TRUE(on("LevelLocks1"));
  // A count that wins have raised is kept.
  e.prefs().setInt(state::unlockLevelKey(2, 5), 4);
  ChooseMode::ModeSelectNo = 1;
  open();
  EXPECT_EQ(pref("2SubMode5UnlockLevel"), 4);
}

// A choice is stored at once, but the old panel stays active until its Close clip ends, and then
// the next panel plays Open. The waits run slightly past the clips to land after the switch.
TEST_F(SelectionTest, PanelsCloseThenTheNextOneOpens) {
  open();
  op("ModeSelect", 3);
  EXPECT_EQ(pref(state::kMode), 3); // written before the transition ends
  EXPECT_TRUE(active("ModeAlert"));
  EXPECT_TRUE(menu().modeAnimation->isPlaying("Close"));
  seconds(menu().modeAnimation->clipLength("Close") + 0.05);
  EXPECT_FALSE(active("ModeAlert"));
  EXPECT_TRUE(active("SubModeAlert"));
  EXPECT_TRUE(menu().subModeAnimation->isPlaying("Open"));

  op("SubModeClick", 1);
  seconds(0.6);
  EXPECT_TRUE(active("LevelAlert"));
  op("BackLevel");
  seconds(0.6);
  EXPECT_FALSE(active("LevelAlert"));
  EXPECT_TRUE(active("SubModeAlert"));
  op("BackSubMode");
  seconds(0.6);
  EXPECT_TRUE(active("ModeAlert"));
  EXPECT_FALSE(active("SubModeAlert"));
}

// Accepted presses are counted by their clicks, so an unchanged count means a refusal. The level
// panel's pivot x tells the page: 0.5 for the first, 1.5 for the second.
TEST_F(SelectionTest, PageArrowsRefuseWhileAClipPlaysOrOnTheWrongPage) {
  ChooseMode::ModeSelectNo = 3;
  open();
  const int start = clicks();
  op("LeftArrowClick"); // already on the first page
  EXPECT_EQ(clicks(), start);
  EXPECT_FALSE(menu().chooseLevelAnimation->isPlaying());

  op("RightArrowClick");
  EXPECT_EQ(clicks(), start + 1);
  EXPECT_TRUE(menu().chooseLevelAnimation->isPlaying("Right Arrow"));
  frames(2);
  op("RightArrowClick"); // the clip still plays
  op("LeftArrowClick");
  EXPECT_EQ(clicks(), start + 1);

  // The page counts as turned once the clip has ended, so both the pivot and the next refusal are
  // checked after its full length.
  seconds(menu().chooseLevelAnimation->clipLength("Right Arrow") + 0.05);
  EXPECT_EQ(menu().levelRt->pivot().x, 1.5f);
  op("RightArrowClick"); // already on the second page
  EXPECT_EQ(clicks(), start + 1);
  EXPECT_FALSE(menu().chooseLevelAnimation->isPlaying());

  op("LeftArrowClick");
  EXPECT_EQ(clicks(), start + 2);
  seconds(menu().chooseLevelAnimation->clipLength("Left Arrow") + 0.05);
  EXPECT_EQ(menu().levelRt->pivot().x, 0.5f);
}

// Comparing the whole list also catches extra events, repeated ones and any sent while the menu
// opened. Level 7 is accepted without a count stored here, so firstRunDone has to leave it open.
TEST_F(SelectionTest, EachChoiceReportsItsEventInOrder) {
  firstRunDone();
  open();
  op("ModeSelect", 2);
  op("SubModeClick", 3);
  op("SelectLevel", 7);
  const std::vector<std::string> expected{"Mode_2 Clicked=ModeSelected", "SubMode_3 Clicked=SubModeSelected",
                                          "level7 Clicked=LevelSelected"};
  EXPECT_EQ(events(), expected);
  EXPECT_EQ(pref(state::kMode), 2);
  EXPECT_EQ(pref(state::kSubMode), 3);
  EXPECT_EQ(pref(state::kLevel), 7);
}

} // namespace
} // namespace menutest
