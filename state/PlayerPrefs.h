#pragma once
// The player's own settings beyond the specified keys, with their first-run
// values written once under their own marker (an installation from before
// them gets them too), and the key of each level's best run.
#include <string>

namespace engine {
class PreferenceStore;
}

namespace state {

/// The ghost of the best run on the course: shown (1) or hidden (0); shown at first run.
inline constexpr const char* kGhostCar = "GhostCar";
/// Marks that these settings' first-run values were written.
inline constexpr const char* kPlayerPrefsFirstRun = "PlayerPrefsFirstRun";

/// m s l "GHOST", e.g. "111GHOST": the best winning run's poses, in the store's
/// table of recordings, written with the best time of the same level.
std::string ghostRunKey(int mode, int subMode, int level);

/// Writes the first-run values once; returns whether it wrote anything.
bool runPlayerPrefsFirstRun(engine::PreferenceStore& prefs);

} // namespace state
