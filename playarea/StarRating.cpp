/*
 * Sorts a time into three bands, where a time equal to a limit still earns the better band.
 */
#include "playarea/StarRating.h"

int starsOut(float t, float targetTime, int starP2) {
  const float limit2 = static_cast<float>(starP2);
  if (t <= targetTime) return 0;
  if (t <= limit2) return 1;
  return 2;
}

WinResult winResult(float t, float targetTime, int starP2, const RandomRange& random) {
  const float limit2 = static_cast<float>(starP2);
  // Part seconds are dropped: 42.9 counts as 42, so a three-star roll of 45 scores 45 * 42 * 3 =
  // 5670.
  const int whole = static_cast<int>(t);
  if (t <= targetTime) return {3, random(45, 50) * whole * 3};
  if (t <= limit2) return {2, random(25, 35) * whole * 2};
  return {1, random(15, 25) * whole};
}
