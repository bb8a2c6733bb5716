/*
 * Pins the level look-up to a hand-written copy of its three tables, and checks that modes and
 * levels just outside them yield no row.
 */
#include "flow/LevelCatalogue.h"

#include <gtest/gtest.h>

namespace {

TEST(LevelCatalogue, EveryRowOfTheThreeTables) {
  // car, target time, turn-around for levels 1..10 of each mode.
  const int cars[3][10] = {{1, 1, 0, 2, 0, 2, 0, 0, 2, 1}, {1, 0, 2, 1, 0, 1, 2, 0, 1, 0}, {2, 0, 1, 2, 0, 1, 2, 0, 1, 0}};
  const float times[3][10] = {{25, 33, 34, 50, 55, 50, 45, 65, 50, 55},
                              {40, 90, 75, 65, 130, 75, 75, 50, 63, 55},
                              {150, 100, 150, 65, 90, 160, 180, 90, 150, 110}};
  const int turns[3][10] = {{0, 0, 0, 180, 0, 0, 180, 0, 180, 0},
                            {0, 0, 0, -1, 0, 0, 0, 180, 270, -1},
                            {180, 0, -1, -1, -1, 180, 270, 180, -1, 180}};
  // Modes and levels count from 1 but the arrays from 0: mode 2, level 9 reads index [1][8], so
  // car 1, 63 seconds and turn-around 270.
  for (int m = 1; m <= 3; ++m)
    for (int l = 1; l <= 10; ++l) {
      auto row = flow::levelRow(m, l);
      // Stops the test before an empty row is dereferenced below.
      ASSERT_TRUE(row) << m << "/" << l;
      EXPECT_EQ(row->car, cars[m - 1][l - 1]) << m << "/" << l;
      EXPECT_EQ(row->targetTime, times[m - 1][l - 1]) << m << "/" << l;
      EXPECT_EQ(row->turnAround, turns[m - 1][l - 1]) << m << "/" << l;
    }
}

TEST(LevelCatalogue, NoRowOutsideTheTable) {
  // Each bound is overstepped alone, then both at once with negatives.
  for (auto [m, l] : {std::pair{0, 1}, {4, 1}, {1, 0}, {1, 11}, {-1, -1}}) EXPECT_FALSE(flow::levelRow(m, l));
}

} // namespace
