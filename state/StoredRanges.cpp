/*
 * Supplies the limits that limitStoredValues hands to the preference store. Int keys are looked up
 * by whole name first, then by ending, because composed keys start with varying numbers. Floats
 * are clamped only when they hold times.
 */
#include "state/StoredRanges.h"

#include "engine/store/PreferenceStore.h"
#include "state/GameConstants.h"
#include "state/PrefKeys.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace state {
namespace {

struct Range {
  std::int32_t lo, hi;
};

bool endsWith(std::string_view s, std::string_view end) {
  // Strictly longer, so a bare "STAR" with no numbers before it does not match.
  return s.size() > end.size() && s.substr(s.size() - end.size()) == end;
}

// 0 is in every range: a key never written reads 0, and the game counts on it.
constexpr std::int32_t kMost = std::numeric_limits<std::int32_t>::max();
// The longest time the game keeps (a target or best time), in seconds: a day.
constexpr float kLongestTime = 86400.0f;

const Range* rangeOf(std::string_view key) {
  struct Named {
    std::string_view key;
    Range range;
  };
  // Static because callers receive a pointer into the table. For "TurnAround" a stored -40 becomes
  // -1, which headingAccepted still takes as north.
  static constexpr Named kNamed[] = {
      {kMode, {0, kModes}},    {kSubMode, {0, kSubModes}}, {kLevel, {0, kLevelsPerMode}}, {kMyCar, {0, kPlayerCars - 1}},
      {kTurnAround, {-1, 359}}, {kController, {0, 2}},   {kSoundImage, {0, 1}},    {kSoundImage1, {0, 1}},
      {kMoreGames, {0, kMost}}, {kRate, {0, 1}},         {kRateYes, {0, 1}},
  };
  for (const Named& n : kNamed)
    if (n.key == key) return &n.range;
  static constexpr Range kUnlock{0, kLevelsPerMode}, kStars{0, 3}, kScore{0, kMost};
  if (endsWith(key, "UnlockLevel")) return &kUnlock;
  if (endsWith(key, "STAR")) return &kStars;
  if (endsWith(key, "BESTSCORE")) return &kScore;
  return nullptr;
}

} // namespace

std::int32_t storedIntInRange(std::string_view key, std::int32_t value) {
  const Range* r = rangeOf(key);
  return r ? std::clamp(value, r->lo, r->hi) : value;
}

float storedFloatInRange(std::string_view key, float value) {
  const bool time = key == kTargetTime || endsWith(key, "BESTTIME");
  // Tested before the clamp, which would turn an infinite time into 86400 instead of 0.
  if (!std::isfinite(value)) return 0.0f;
  return time ? std::clamp(value, 0.0f, kLongestTime) : value;
}

void limitStoredValues() { engine::setStoredValueLimits({storedIntInRange, storedFloatInRange}); }

} // namespace state
