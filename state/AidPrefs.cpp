#include "state/AidPrefs.h"

#include "engine/store/PreferenceStore.h"
#include "state/PrefKeys.h"

namespace state {

bool runAidsFirstRun(engine::PreferenceStore& prefs) {
  bool wrote = false;
  if (prefs.getInt(kAidsFirstRun) == 0) {
    prefs.setInt(kParkingSensors, 1);
    prefs.setInt(kCourseCard, 1);
    prefs.setInt(kHintsShown, 0);
    // Written last: a run killed half-way through starts over next time.
    prefs.setInt(kAidsFirstRun, kDoneMarker);
    wrote = true;
  }
  // The views' aids came later, under their own marker, so an installation that has the others gets them too.
  if (prefs.getInt(kViewAidsFirstRun) == 0) {
    prefs.setInt(kRearCamera, 1);
    prefs.setInt(kTopViewNorthUp, 0);
    prefs.setInt(kViewAidsFirstRun, kDoneMarker);
    wrote = true;
  }
  return wrote;
}

} // namespace state
