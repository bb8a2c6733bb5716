#include "state/AidPrefs.h"

#include "engine/store/PreferenceStore.h"
#include "state/PrefKeys.h"

namespace state {

bool runAidsFirstRun(engine::PreferenceStore& prefs) {
  if (prefs.getInt(kAidsFirstRun) != 0) return false;
  prefs.setInt(kParkingSensors, 1);
  prefs.setInt(kCourseCard, 1);
  prefs.setInt(kHintsShown, 0);
  // Written last: a run killed half-way through starts over next time.
  prefs.setInt(kAidsFirstRun, kDoneMarker);
  return true;
}

} // namespace state
