#include "state/WinRecord.h"

#include "engine/store/PreferenceStore.h"
#include "state/PlayerPrefs.h"
#include "state/PrefKeys.h"

namespace state {

bool recordWonLevel(engine::PreferenceStore& prefs, int subMode, int stars, int score, float time,
                    std::span<const std::uint8_t> bestRun) {
  // One win is one group: a kill or power cut part-way must not leave its
  // stars stored and the next level still locked.
  engine::PreferenceStore::Batch win(prefs);
  const int mode = prefs.getInt(kMode);
  const int level = prefs.getInt(kLevel);
  const auto best = bestScoreKey(mode, subMode, level);
  if (score > prefs.getInt(best)) prefs.setInt(best, score);
  const auto star = starKey(mode, subMode, level);
  if (stars > prefs.getInt(star)) prefs.setInt(star, stars);
  const auto bestTime = bestTimeKey(mode, subMode, level);
  const float stored = prefs.getFloat(bestTime);
  if (stored == 0.0f || time < stored) {
    prefs.setFloat(bestTime, time);
    prefs.setBytes(ghostRunKey(mode, subMode, level), bestRun);
  }

  int next = prefs.getInt(kLevel);
  if (next <= 9) {
    ++next;
    prefs.setInt(kLevel, next);
  }
  const auto unlock = unlockLevelKey(prefs.getInt(kMode), prefs.getInt(kSubMode));
  if (prefs.getInt(unlock) < next) prefs.setInt(unlock, next);
  return win.commit();
}

} // namespace state
