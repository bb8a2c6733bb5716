/*
 * Applies a sub-mode's rules to the catalogue's numbers to build one attempt, and tests a parked
 * car's yaw against the bay's heading.
 */
#include "state/Attempt.h"

namespace state {

bool headingAccepted(int turnAround, float yawDegrees) {
  // The fraction is dropped before comparing: for a bay at 90, a yaw of 109.9 counts as 109 and
  // passes.
  const int yaw = static_cast<int>(yawDegrees);
  if (turnAround == 0) return true;
  if (turnAround > 0) return turnAround - kParkHeadingWindow < yaw && yaw < turnAround + kParkHeadingWindow;
  return (yaw >= 0 && yaw <= kParkNorthWindow) || (yaw >= 360 - kParkNorthWindow && yaw <= 360);
}

bool Attempt::headingAccepted(float yawDegrees) const { return state::headingAccepted(turnAround, yawDegrees); }

Attempt makeAttempt(int mode, int subMode, int level, int car, float catalogueTargetTime, int turnAround) {
  const SubModeRules& rules = subModeRules(subMode);
  Attempt a;
  a.mode = mode;
  a.subMode = subMode;
  a.level = level;
  a.car = car;
  a.targetTime = rules.targetTimeFactor * catalogueTargetTime;
  const int t = static_cast<int>(a.targetTime);
  // Whole-number half: a target of 45.5 s gives 45 + 22 = 67.
  a.twoStarLimit = t + t / 2;
  a.turnAround = turnAround;
  a.rewinds = rules.rewinds;
  a.contactsCrash = rules.contactsCrash;
  a.carScale = rules.carScale;
  return a;
}

} // namespace state
