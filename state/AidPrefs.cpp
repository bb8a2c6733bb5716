#include "state/AidPrefs.h"

#include "state/FirstRunSets.h"
#include "state/PrefKeys.h"

namespace state {
namespace {

constexpr FirstRunValue kAids[] = {{kParkingSensors, 1}, {kCourseCard, 1}, {kHintsShown, 0}};
// The views' aids came later, under their own marker, so an installation that has the others gets them too.
constexpr FirstRunValue kViewAids[] = {{kRearCamera, 1}, {kTopViewNorthUp, 0}};
constexpr FirstRunSet kSets[] = {{kAidsFirstRun, kDoneMarker, kAids}, {kViewAidsFirstRun, kDoneMarker, kViewAids}};

} // namespace

bool runAidsFirstRun(engine::PreferenceStore& prefs) { return writeFirstRunSets(prefs, kSets); }

} // namespace state
