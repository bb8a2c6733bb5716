#include "state/FirstRun.h"

#include "engine/store/PreferenceStore.h"
#include "state/AidPrefs.h"
#include "state/Attempt.h"
#include "state/GameConstants.h"
#include "state/PlayerPrefs.h"
#include "state/PrefKeys.h"

namespace state {

bool runFirstRunInitialisation(engine::PreferenceStore& prefs) {
  // Its own marker, so an installation from before the aids gets their values too.
  runAidsFirstRun(prefs);
  runPlayerPrefsFirstRun(prefs);
  if (prefs.getInt(kFirstTimeInstall) != 0) return false;
  engine::PreferenceStore::Batch firstRun(prefs);
  for (int m = 1; m <= kModes; ++m)
    for (int s = 1; s <= kSubModes; ++s)
      if (subModeRules(s).levelsOpen) prefs.setInt(unlockLevelKey(m, s), kLevelsPerMode);
  // Written last, and with the rest in one group: a run killed half-way through starts over next time.
  prefs.setInt(kFirstTimeInstall, kDoneMarker);
  return true;
}

} // namespace state
