#pragma once
// The arithmetic of stars and score: which in-play stars are out at a time,
// and what a win at a time earns. Kept apart from the controller so the
// bands can be checked at their borders.
#include <functional>

/// In-play stars gone out at elapsed time t: 0, 1 (the third) or 2 (the second too).
int starsOut(float t, float targetTime, int starP2);

struct WinResult {
  int stars = 1;
  int score = 0;
};

/// A random integer in [a, b): the game's generator, or a fixed one in tests.
using RandomRange = std::function<int(int a, int b)>;

/// Stars and score of a win at elapsed time t (32-bit integer arithmetic, as the score table gives it).
WinResult winResult(float t, float targetTime, int starP2, const RandomRange& random);
