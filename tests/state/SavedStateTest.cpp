/*
 * Checks the stored values that carry a player's progress from one start to the next: how their
 * keys are composed, what a first run writes, how numbers outside their range are read, how a time
 * is shown and what a won level changes. Some tests use a bare PreferenceStore, others the store
 * of an engine with the game registered. Order matters in them: the first run leaves a marker that
 * stops it from running again, and a win files its results under the stored mode and level before
 * moving the level on.
 */
#include "app/GameSetup.h"
#include "engine/core/Engine.h"
#include "engine/store/PreferenceStore.h"
#include "state/FirstRun.h"
#include "state/PrefKeys.h"
#include "state/TimeText.h"
#include "state/WinRecord.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {

TEST(PrefKeys, ComposedKeys) {
  // Mode, sub-mode and level are joined without separators, so 2310 is mode 2, sub-mode 3, level
  // 10. The unlock key carries no level because it holds one count for the whole sub-mode.
  EXPECT_EQ(state::starKey(2, 3, 10), "2310STAR");
  EXPECT_EQ(state::starKey(1, 1, 1), "111STAR");
  EXPECT_EQ(state::bestTimeKey(1, 1, 1), "111BESTTIME");
  EXPECT_EQ(state::bestScoreKey(1, 3, 5), "135BESTSCORE");
  EXPECT_EQ(state::unlockLevelKey(2, 3), "2SubMode3UnlockLevel");
}

TEST(FirstRun, OpensSubModesOneToFourOnceAndNothingElse) {
  engine::PreferenceStore s;
  EXPECT_TRUE(state::runFirstRunInitialisation(s));
  EXPECT_EQ(s.getInt("FirstTimeInstall"), 123456);
  for (int m = 1; m <= 3; ++m) {
    for (int sub = 1; sub <= 4; ++sub) EXPECT_EQ(s.getInt(state::unlockLevelKey(m, sub)), 10);
    EXPECT_EQ(s.getInt(state::unlockLevelKey(m, 5)), 0);
  }
  for (const char* k : {"Controller", "Rate", "RateYes", "MoreGames", "FirstTimeSound", "Mode", "Level"})
    EXPECT_EQ(s.getInt(k), 0) << k;
  // Progress made after the first run is never overwritten by a later start.
  s.setInt(state::unlockLevelKey(1, 1), 3);
  // A repeated first run would put the count back to 10, so both the false result and the
  // surviving 3 show that it was skipped.
  EXPECT_FALSE(state::runFirstRunInitialisation(s));
  EXPECT_EQ(s.getInt(state::unlockLevelKey(1, 1)), 3);
}

// The real first start: the hub's creation step, then the first menu visit.
TEST(FirstRun, AnEmptyStoreAfterTheFirstStartOpensSubModesOneToFourWithSoundOnAndThePromptDue) {
  engine::Engine e;
  app::registerGame(e);
  e.loadSceneNow("ChooseMode");
  for (int i = 0; i < 3; ++i) e.step(1.0 / 60);
  engine::PreferenceStore& s = e.prefs();
  for (int m = 1; m <= 3; ++m) {
    for (int sub = 1; sub <= 4; ++sub) EXPECT_EQ(s.getInt(state::unlockLevelKey(m, sub)), 10) << m << "/" << sub;
    EXPECT_EQ(s.getFloat(state::bestTimeKey(m, 1, 1)), 0.0f);
    EXPECT_EQ(s.getInt(state::starKey(m, 1, 1)), 0);
  }
  const struct {
    const char* key;
    int value;
  } expected[] = {{"FirstTimeInstall", 123456}, {"FirstTimeSound", 123456}, {"SoundImage", 1}, {"SoundImage1", 1},
                  {"Controller", 0},           {"Rate", 0},                {"RateYes", 0}};
  for (const auto& k : expected) EXPECT_EQ(s.getInt(k.key), k.value) << k.key;
}

// A tampered or bit-flipped store: each number is read as the nearest one the
// game gives meaning to, so no caller counts down from -2147483648.
TEST(StoredRanges, EveryStoredNumberReadsInsideItsRange) {
  engine::Engine e;
  app::registerGame(e);
  engine::PreferenceStore& s = e.prefs();
  // Numbers are clamped to the nearest end, not wrapped: a TurnAround of 720 reads 359 rather than
  // 0, and -90 reads -1, the low end. Composed keys have ranges too, and the last two rows show
  // that values inside their range come back untouched.
  const struct {
    const char* key;
    int stored, read;
  } ints[] = {{"Rate", INT32_MIN, 0},       {"Rate", 7, 1},           {"RateYes", -3, 0},
              {"Controller", 7, 2},         {"Controller", -1, 0},    {"Mode", 9, 3},
              {"SubMode", 6, 5},            {"Level", 11, 10},        {"Level", -5, 0},
              {"My_Car", 3, 2},             {"TurnAround", 720, 359}, {"TurnAround", -90, -1},
              {"SoundImage", 2, 1},         {"SoundImage1", -1, 0},   {"MoreGames", -4, 0},
              {"2SubMode3UnlockLevel", 99, 10}, {"2310STAR", 4, 3},   {"135BESTSCORE", -1, 0},
              {"Level", 7, 7},              {"FirstTimeInstall", 123456, 123456}};
  for (const auto& c : ints) {
    s.setInt(c.key, c.stored);
    EXPECT_EQ(s.getInt(c.key), c.read) << c.key << " = " << c.stored;
  }
  // NaN and infinity read as 0, the value of a time not yet set, whereas a finite but huge target
  // is held at 86400, the seconds in a day.
  const struct {
    const char* key;
    float stored, read;
  } floats[] = {{"111BESTTIME", -2.0f, 0.0f},
                {"111BESTTIME", std::numeric_limits<float>::quiet_NaN(), 0.0f},
                {"111BESTTIME", std::numeric_limits<float>::infinity(), 0.0f},
                {"TargetTime", 1e30f, 86400.0f},
                {"TargetTime", 63.0f, 63.0f}};
  for (const auto& c : floats) {
    s.setFloat(c.key, c.stored);
    EXPECT_EQ(s.getFloat(c.key), c.read) << c.key << " = " << c.stored;
  }
}

TEST(TimeText, RoundsToTheMillisecondAndDropsHours) {
  const struct {
    double seconds;
    const char* text;
  } cases[] = {
      {0.0, "00:00.00"},     {65.4321, "01:05.43"}, {59.9996, "01:00.00"}, {3661.5, "01:01.50"},
      {65.004, "01:05.00"},  {125.5, "02:05.50"},   {3600.0, "00:00.00"},  {0.0094, "00:00.00"},
      {0.0095, "00:00.01"},  {-3.0, "00:00.00"},
  };
  for (const auto& c : cases) EXPECT_EQ(state::timeText(c.seconds), c.text) << c.seconds;
  // A float best time as the store returns it.
  EXPECT_EQ(state::timeText(static_cast<double>(12.34f)), "00:12.34");
}

// Mode 2, sub-mode 3 and level 4 make the 234 prefix of the keys checked below. The mode and level
// reach recordWonLevel only through the store.
struct WinRecord : ::testing::Test {
  engine::PreferenceStore s;
  void SetUp() override {
    state::runFirstRunInitialisation(s);
    s.setInt("Mode", 2);
    s.setInt("SubMode", 3);
    s.setInt("Level", 4);
  }
};

TEST_F(WinRecord, BestValuesOnlyImproveAndTheFirstTimeAlwaysCounts) {
  // The arguments after the store are sub-mode, stars, score and seconds. Lower times are better,
  // yet the unset time reads 0, so a plain comparison would never accept 80; zero has to count as
  // no time.
  state::recordWonLevel(s, 3, 2, 500, 80.0f);
  EXPECT_EQ(s.getInt("234STAR"), 2);
  EXPECT_EQ(s.getInt("234BESTSCORE"), 500);
  EXPECT_EQ(s.getFloat("234BESTTIME"), 80.0f);
  EXPECT_EQ(s.getInt("Level"), 5);
  // The win moved Level on to 5. Without setting it back, the next result would be filed under 235
  // and the 234 values would stay unchanged whatever the rule.
  s.setInt("Level", 4);
  state::recordWonLevel(s, 3, 1, 400, 95.0f); // worse in every way
  EXPECT_EQ(s.getInt("234STAR"), 2);
  EXPECT_EQ(s.getInt("234BESTSCORE"), 500);
  EXPECT_EQ(s.getFloat("234BESTTIME"), 80.0f);
  s.setInt("Level", 4);
  state::recordWonLevel(s, 3, 3, 900, 60.0f);
  EXPECT_EQ(s.getInt("234STAR"), 3);
  EXPECT_EQ(s.getFloat("234BESTTIME"), 60.0f);
}

TEST_F(WinRecord, LevelTenStaysAndTheOpenCountIsNeverLowered) {
  s.setInt("Level", 10);
  // Level 10 is the last, so the win must not move on to 11, and the count of 10 from the first
  // run stays.
  state::recordWonLevel(s, 3, 3, 100, 10.0f);
  EXPECT_EQ(s.getInt("Level"), 10);
  EXPECT_EQ(s.getInt("2SubMode3UnlockLevel"), 10);
  // Sub-mode 5 starts closed; a win of level 1 opens level 2.
  s.setInt("SubMode", 5);
  // The first run leaves this sub-mode's count at 0, so the 2 read below can only come from the
  // win.
  s.setInt("Level", 1);
  state::recordWonLevel(s, 5, 3, 100, 10.0f);
  EXPECT_EQ(s.getInt("Level"), 2);
  EXPECT_EQ(s.getInt("2SubMode5UnlockLevel"), 2);
}

} // namespace
