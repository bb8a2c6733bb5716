#include "state/PlayerPrefs.h"

#include "engine/store/PreferenceStore.h"
#include "state/FirstRunSets.h"
#include "state/SoundPrefs.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace state {
namespace {

// The marker counts the sets written: one line per set, in the order they came.
constexpr FirstRunValue kGhost[] = {{kGhostCar, 1}};
constexpr FirstRunValue kFeel[] = {{kSteerSensitivity.key, kSteerSensitivity.firstRun, true},
                                   {kTiltSensitivity.key, kTiltSensitivity.firstRun, true},
                                   {kTiltDeadZone.key, kTiltDeadZone.firstRun, true}};
constexpr FirstRunValue kHand[] = {{kLeftHanded, 0}};
constexpr FirstRunValue kVolumes[] = {{kMusicVolume, 1.0f, true}, {kEffectsVolume, 1.0f, true}};
constexpr FirstRunValue kMotion[] = {{kReducedMotion, 0}};
constexpr FirstRunValue kVibration[] = {{kHaptics, 1}};
constexpr FirstRunValue kQuality[] = {{kGraphicsQuality.key, kGraphicsQuality.firstRun}};
constexpr FirstRunSet kSets[] = {{kPlayerPrefsFirstRun, 1, kGhost},     {kPlayerPrefsFirstRun, 2, kFeel},
                                 {kPlayerPrefsFirstRun, 3, kHand},      {kPlayerPrefsFirstRun, 4, kVolumes},
                                 {kPlayerPrefsFirstRun, 5, kMotion},    {kPlayerPrefsFirstRun, 6, kVibration},
                                 {kPlayerPrefsFirstRun, 7, kQuality}};
static_assert(std::size(kSets) == kPlayerPrefsSets);

} // namespace

std::string ghostRunKey(int mode, int subMode, int level) { return fmt::format("{}{}{}GHOST", mode, subMode, level); }

bool leftHanded(const engine::PreferenceStore& prefs) { return prefs.getInt(kLeftHanded) != 0; }

bool reducedMotion(const engine::PreferenceStore& prefs) { return prefs.getInt(kReducedMotion) != 0; }

// Before its first-run value is written the store reads 0, which is off.
bool haptics(const engine::PreferenceStore& prefs) {
  return prefs.getInt(kPlayerPrefsFirstRun) < 6 || prefs.getInt(kHaptics) != 0;
}

float steppedValue(const engine::PreferenceStore& prefs, const SteppedSetting& s) {
  // Before its first-run value is written (a store the game has not started on), a setting means that value.
  if (prefs.getInt(kPlayerPrefsFirstRun) < s.set) return s.firstRun;
  const float v = s.whole ? static_cast<float>(prefs.getInt(s.key)) : prefs.getFloat(s.key);
  return std::isfinite(v) ? std::clamp(v, s.lo, s.hi) : s.firstRun;
}

float stepSetting(engine::PreferenceStore& prefs, const SteppedSetting& s, int direction) {
  runPlayerPrefsFirstRun(prefs);
  // Counted in whole steps, so ten presses up and ten down come back to the same value.
  const float steps = std::round((steppedValue(prefs, s) - s.lo) / s.step) + static_cast<float>(direction);
  const float v = std::clamp(s.lo + steps * s.step, s.lo, s.hi);
  if (s.whole)
    prefs.setInt(s.key, static_cast<int>(std::lround(v)));
  else
    prefs.setFloat(s.key, v);
  return v;
}

bool runPlayerPrefsFirstRun(engine::PreferenceStore& prefs) { return writeFirstRunSets(prefs, kSets); }

} // namespace state
