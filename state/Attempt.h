#pragma once
// One attempt at one course, read from the store once as the course starts:
// which course, which car, and the rules its sub-mode plays by. Everything on
// the course that depends on the choice reads it from here, never from the
// store again.
#include "state/GameConstants.h"

#include <array>

namespace engine {
class PreferenceStore;
}

namespace state {

/// The rules of one sub-mode.
struct SubModeRules {
  /// The catalogue's target time is multiplied by this.
  float targetTimeFactor = 1.0f;
  /// Rewinds an attempt starts with.
  int rewinds = 1;
  /// Whether touching an obstacle or a traffic car crashes.
  bool contactsCrash = true;
  /// Scale of every car on the course.
  float carScale = 1.0f;
  /// Whether every level is open from the first run (otherwise each win opens the next).
  bool levelsOpen = true;
};

/// Sub-modes 1..5, in order.
inline constexpr std::array<SubModeRules, kSubModes> kSubModeRules{{
    {.targetTimeFactor = 1.0f, .rewinds = 1},
    {.targetTimeFactor = 2.0f, .rewinds = 1, .carScale = 0.92f},
    {.targetTimeFactor = 2.0f, .rewinds = 1, .contactsCrash = false},
    {.targetTimeFactor = 2.0f, .rewinds = 10000},
    {.targetTimeFactor = 2.0f, .rewinds = 10000, .levelsOpen = false},
}};

/// The rules of sub-mode 1..5 (outside: sub-mode 1's).
constexpr const SubModeRules& subModeRules(int subMode) {
  return kSubModeRules[subMode >= 1 && subMode <= kSubModes ? static_cast<unsigned>(subMode - 1) : 0u];
}

struct Attempt {
  int mode = 1;
  int subMode = 1;
  int level = 1;
  /// The player car model ("My_Car").
  int car = 0;
  /// Target time after the sub-mode's rule (s).
  float targetTime = 0.0f;
  /// Below this many whole seconds a win keeps two stars.
  int twoStarLimit = 0;
  /// "TurnAround": 0 any heading, negative north, else the yaw in degrees the bay asks for.
  int turnAround = 0;
  /// Rewinds the attempt starts with.
  int rewinds = 1;
  bool contactsCrash = true;
  float carScale = 1.0f;

  /// The course's index 0..29.
  constexpr int course() const { return courseIndex(mode, level); }
  /// The number the course shows: the levels counted over the sub-modes (sub-mode 2, level 3: 13).
  constexpr int mission() const { return level + kLevelsPerMode * (subMode - 1); }
  /// Whether a yaw (degrees, 0..360) stands the way the bay asks.
  bool headingAccepted(float yawDegrees) const;
};

/// The attempt at mode, sub-mode and level (already in range) with the catalogue's car, target time and heading.
Attempt makeAttempt(int mode, int subMode, int level, int car, float catalogueTargetTime, int turnAround);

/// Whether a yaw (degrees, 0..360) is an accepted parking heading for a "TurnAround".
bool headingAccepted(int turnAround, float yawDegrees);

} // namespace state
