#pragma once
// What the menu reads out of the stored progress: star totals, star pictures,
// open-level counts and best-time texts, each kept inside the range its
// widget can show whatever the store holds.
#include "state/GameConstants.h"

#include <string>

namespace engine {
class PreferenceStore;
}

namespace menu {

inline constexpr int kModes = state::kModes;
inline constexpr int kSubModes = state::kSubModes;
inline constexpr int kLevels = state::kLevelsPerMode;
/// Sub-modes whose stars count towards a mode's total (sub-mode 5 never does).
inline constexpr int kCountedSubModes = 4;

/// Stored best stars of a level, kept within 0..3 (a damaged store may hold anything).
int levelStars(engine::PreferenceStore& prefs, int mode, int subMode, int level);
/// Stored open-level count of a sub-mode, kept within 0..10.
int openLevels(engine::PreferenceStore& prefs, int mode, int subMode);
/// The star total of a mode as the mode button shows it, e.g. "17/120".
std::string modeStarsText(engine::PreferenceStore& prefs, int mode);
/// The best time of a level as its button shows it, "00:00.00" when never won.
std::string bestTimeText(engine::PreferenceStore& prefs, int mode, int subMode, int level);
/// Sub-mode 5 is played as a progression: its first level is open from the
/// start and each win opens the next (the win advance raises the count).
/// Gives every mode's sub-mode 5 a count of at least 1; returns whether it wrote.
bool openFirstProgressionLevel(engine::PreferenceStore& prefs);
/// The title of a level's course as its button shows it, on at most two lines; empty when the course
/// has none or could not be read.
std::string levelTitleText(int mode, int level);

} // namespace menu
