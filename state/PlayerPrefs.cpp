#include "state/PlayerPrefs.h"

#include "engine/store/PreferenceStore.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace state {

std::string ghostRunKey(int mode, int subMode, int level) { return fmt::format("{}{}{}GHOST", mode, subMode, level); }

bool leftHanded(const engine::PreferenceStore& prefs) { return prefs.getInt(kLeftHanded) != 0; }

float steppedValue(const engine::PreferenceStore& prefs, const SteppedSetting& s) {
  // Before its first-run value is written (a store the game has not started on), a setting means that value.
  if (prefs.getInt(kPlayerPrefsFirstRun) < 2) return s.firstRun;
  const float v = prefs.getFloat(s.key);
  return std::isfinite(v) ? std::clamp(v, s.lo, s.hi) : s.firstRun;
}

float stepSetting(engine::PreferenceStore& prefs, const SteppedSetting& s, int direction) {
  runPlayerPrefsFirstRun(prefs);
  // Counted in whole steps, so ten presses up and ten down come back to the same value.
  const float steps = std::round((steppedValue(prefs, s) - s.lo) / s.step) + static_cast<float>(direction);
  const float v = std::clamp(s.lo + steps * s.step, s.lo, s.hi);
  prefs.setFloat(s.key, v);
  return v;
}

bool runPlayerPrefsFirstRun(engine::PreferenceStore& prefs) {
  // The marker counts the sets of settings written, so an installation from
  // before a set gets that set's first-run values and keeps its own older ones.
  const int written = prefs.getInt(kPlayerPrefsFirstRun);
  if (written >= kPlayerPrefsSets) return false;
  engine::PreferenceStore::Batch batch(prefs);
  if (written < 1) prefs.setInt(kGhostCar, 1);
  if (written < 2)
    for (const SteppedSetting& s : kSteppedSettings) prefs.setFloat(s.key, s.firstRun);
  if (written < 3) prefs.setInt(kLeftHanded, 0);
  prefs.setInt(kPlayerPrefsFirstRun, kPlayerPrefsSets);
  batch.commit();
  return true;
}

} // namespace state
