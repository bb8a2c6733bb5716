// Stars and score at the borders of their bands.
#include "playarea/StarRating.h"

#include <gtest/gtest.h>

namespace {

TEST(StarRating, InPlayStarsGoOutJustPastTheTargetAndTheTwoStarLimit) {
  struct Case {
    float t;
    int out;
  };
  // Target 50 s, two-star limit 75 s.
  const Case cases[] = {{0.0f, 0}, {50.0f, 0}, {50.01f, 1}, {75.0f, 1}, {75.01f, 2}, {500.0f, 2}};
  for (const auto& c : cases) EXPECT_EQ(starsOut(c.t, 50.0f, 75), c.out) << c.t;
}

TEST(StarRating, AWinEarnsTheStarsAndScoreOfItsBand) {
  struct Case {
    float t;
    int stars;
    int lowest;  // with the smallest random factor
    int highest; // with the largest (the upper bound is excluded)
  };
  const Case cases[] = {
      {50.0f, 3, 45 * 50 * 3, 49 * 50 * 3}, // exactly the target: three stars
      {40.9f, 3, 5400, 5880},
      {49.9f, 3, 6615, 7203},
      {75.0f, 2, 25 * 75 * 2, 34 * 75 * 2},
      {75.01f, 1, 15 * 75, 24 * 75},
      {0.5f, 3, 0, 0}, // under a whole second scores nothing
  };
  for (const auto& c : cases) {
    const WinResult low = winResult(c.t, 50.0f, 75, [](int a, int) { return a; });
    const WinResult high = winResult(c.t, 50.0f, 75, [](int, int b) { return b - 1; });
    EXPECT_EQ(low.stars, c.stars) << c.t;
    EXPECT_EQ(low.score, c.lowest) << c.t;
    EXPECT_EQ(high.score, c.highest) << c.t;
  }
}

} // namespace
