/*
 * Checks how stored stars, best times and open-level counts become what the menu shows, on a bare
 * preference store with no engine or scene. Each test starts from a store that has been through
 * the first run, overwrites a few keys and asks for a text or a number. Damaged values go straight
 * into the store, so the limits have to be applied on reading.
 */
#include "menu/MenuProgress.h"
#include "engine/store/PreferenceStore.h"
#include "state/FirstRun.h"
#include "state/PrefKeys.h"

#include <gtest/gtest.h>

namespace {

struct MenuProgressTest : ::testing::Test {
  engine::PreferenceStore prefs;
  void SetUp() override { state::runFirstRunInitialisation(prefs); }
  void winAll(int mode, int subMode, int stars) {
    for (int l = 1; l <= 10; ++l) prefs.setInt(state::starKey(mode, subMode, l), stars);
  }
};

TEST_F(MenuProgressTest, ModeTotalsCountSubModesOneToFourOnly) {
  for (int m = 1; m <= 3; ++m) EXPECT_EQ(menu::modeStarsText(prefs, m), "0/120") << m;
  for (int s = 1; s <= 4; ++s) winAll(2, s, 3);
  EXPECT_EQ(menu::modeStarsText(prefs, 2), "120/120");
  winAll(2, 5, 3);
  prefs.setInt(state::unlockLevelKey(2, 5), 10);
  EXPECT_EQ(menu::modeStarsText(prefs, 2), "120/120");
  EXPECT_EQ(menu::modeStarsText(prefs, 1), "0/120");
}

TEST_F(MenuProgressTest, ASubModeWithNoOpenLevelIsLeftOutOfTheTotal) {
  prefs.setInt(state::unlockLevelKey(1, 3), 0);
  prefs.setInt(state::starKey(1, 3, 4), 3);
  prefs.setInt(state::starKey(1, 1, 1), 2);
  // Three sub-modes remain: 3 x 10 x 3 = 90. The three stars stored in the closed one are dropped
  // too, or the total would be 5/90.
  EXPECT_EQ(menu::modeStarsText(prefs, 1), "2/90");
}

TEST_F(MenuProgressTest, DamagedStarCountsStayWithinTheirPictures) {
  struct Case {
    int stored, shown;
  };
  for (auto c : {Case{-4, 0}, {0, 0}, {2, 2}, {3, 3}, {4, 3}, {1000000, 3}}) {
    prefs.setInt(state::starKey(3, 2, 7), c.stored);
    EXPECT_EQ(menu::levelStars(prefs, 3, 2, 7), c.shown) << c.stored;
  }
  // A damaged count cannot push a total past what the levels can earn.
  winAll(1, 4, 99);
  // Each 99 counts as 3, so ten levels give 30 and not 990.
  EXPECT_EQ(menu::modeStarsText(prefs, 1), "30/120");
}

TEST_F(MenuProgressTest, DamagedOpenLevelCountsStayWithinTheLevels) {
  struct Case {
    int stored, open;
  };
  for (auto c : {Case{-1, 0}, {0, 0}, {6, 6}, {10, 10}, {11, 10}, {500, 10}}) {
    prefs.setInt(state::unlockLevelKey(1, 2), c.stored);
    EXPECT_EQ(menu::openLevels(prefs, 1, 2), c.open) << c.stored;
  }
}

TEST_F(MenuProgressTest, BestTimesShowMinutesSecondsAndHundredths) {
  struct Case {
    float seconds;
    const char* text;
  };
  for (auto c : {Case{0.0f, "00:00.00"}, {65.4321f, "01:05.43"}, {59.9996f, "01:00.00"}, {3661.5f, "01:01.50"}}) {
    prefs.setFloat(state::bestTimeKey(1, 1, 1), c.seconds);
    EXPECT_EQ(menu::bestTimeText(prefs, 1, 1, 1), c.text) << c.seconds;
  }
  EXPECT_EQ(menu::bestTimeText(prefs, 2, 3, 10), "00:00.00");
}

TEST_F(MenuProgressTest, TheProgressionOpensOnlyItsFirstLevelAndNeverLowersACount) {
  EXPECT_EQ(prefs.getInt(state::unlockLevelKey(1, 5)), 0);
  prefs.setInt(state::unlockLevelKey(2, 5), 4);
  // The result tells whether any count was raised. Modes 1 and 3 go from 0 to 1 while mode 2 keeps
  // its 4, so a second call finds nothing to do and returns false.
  EXPECT_TRUE(menu::openFirstProgressionLevel(prefs));
  EXPECT_EQ(prefs.getInt(state::unlockLevelKey(1, 5)), 1);
  EXPECT_EQ(prefs.getInt(state::unlockLevelKey(2, 5)), 4);
  EXPECT_EQ(prefs.getInt(state::unlockLevelKey(3, 5)), 1);
  EXPECT_FALSE(menu::openFirstProgressionLevel(prefs));
  // The other sub-modes are the first run's business.
  EXPECT_EQ(prefs.getInt(state::unlockLevelKey(1, 4)), 10);
}

} // namespace
