#include "state/PlayerPrefs.h"

#include "engine/store/PreferenceStore.h"

#include <fmt/format.h>

namespace state {

std::string ghostRunKey(int mode, int subMode, int level) { return fmt::format("{}{}{}GHOST", mode, subMode, level); }

bool runPlayerPrefsFirstRun(engine::PreferenceStore& prefs) {
  if (prefs.getInt(kPlayerPrefsFirstRun) != 0) return false;
  engine::PreferenceStore::Batch batch(prefs);
  prefs.setInt(kGhostCar, 1);
  prefs.setInt(kPlayerPrefsFirstRun, 1);
  batch.commit();
  return true;
}

} // namespace state
