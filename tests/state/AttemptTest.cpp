// The attempt made from the stored choice and the sub-mode's rules.
#include "state/Attempt.h"

#include <gtest/gtest.h>

namespace {

TEST(Attempt, EachSubModesRulesMakeTheAttempt) {
  struct Case {
    int subMode;
    float target;
    int twoStars;
    int rewinds;
    bool crashes;
    float scale;
    int mission;
  };
  // Mode 2, level 3, the catalogue's 63.9 s.
  const Case cases[] = {
      {1, 63.9f, 94, 1, true, 1.0f, 3},          {2, 127.8f, 190, 1, true, 0.92f, 13},
      {3, 127.8f, 190, 1, false, 1.0f, 23},      {4, 127.8f, 190, 10000, true, 1.0f, 33},
      {5, 127.8f, 190, 10000, true, 1.0f, 43},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.subMode);
    const state::Attempt a = state::makeAttempt(2, c.subMode, 3, 1, 63.9f, 270);
    EXPECT_FLOAT_EQ(a.targetTime, c.target);
    EXPECT_EQ(a.twoStarLimit, c.twoStars);
    EXPECT_EQ(a.rewinds, c.rewinds);
    EXPECT_EQ(a.contactsCrash, c.crashes);
    EXPECT_FLOAT_EQ(a.carScale, c.scale);
    EXPECT_EQ(a.mission(), c.mission);
    EXPECT_EQ(a.course(), 12);
    EXPECT_EQ(a.car, 1);
    EXPECT_TRUE(a.headingAccepted(271.0f));
    EXPECT_FALSE(a.headingAccepted(91.0f));
  }
}

} // namespace
