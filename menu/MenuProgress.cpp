/*
 * Turns raw stored numbers into counts and texts the menu can draw. levelStars feeds
 * modeStarsText, while openFirstProgressionLevel writes the count that openLevels later reads, so
 * it has to run before sub-mode 5 is shown.
 */
#include "menu/MenuProgress.h"

#include "engine/store/PreferenceStore.h"
#include "state/PrefKeys.h"
#include "state/TimeText.h"

#include <algorithm>

namespace menu {

int levelStars(engine::PreferenceStore& prefs, int mode, int subMode, int level) {
  return std::clamp(prefs.getInt(state::starKey(mode, subMode, level)), 0, 3);
}

int openLevels(engine::PreferenceStore& prefs, int mode, int subMode) {
  return std::clamp(prefs.getInt(state::unlockLevelKey(mode, subMode)), 0, kLevels);
}

std::string modeStarsText(engine::PreferenceStore& prefs, int mode) {
  int sum = 0;
  int counted = 0;
  for (int s = 1; s <= kCountedSubModes; ++s) {
    // A sub-mode with no open level adds to neither number, so a mode with two opened ones is
    // shown out of 60.
    if (prefs.getInt(state::unlockLevelKey(mode, s)) < 1) continue;
    for (int l = 1; l <= kLevels; ++l) sum += levelStars(prefs, mode, s, l);
    ++counted;
  }
  return std::to_string(sum) + "/" + std::to_string(3 * kLevels * counted);
}

std::string bestTimeText(engine::PreferenceStore& prefs, int mode, int subMode, int level) {
  return state::timeText(static_cast<double>(prefs.getFloat(state::bestTimeKey(mode, subMode, level))));
}

bool openFirstProgressionLevel(engine::PreferenceStore& prefs) {
  bool wrote = false;
  for (int m = 1; m <= kModes; ++m) {
    const std::string key = state::unlockLevelKey(m, kSubModes);
    // Higher counts are left alone, so repeated calls keep the player's progress.
    if (prefs.getInt(key) >= 1) continue;
    prefs.setInt(key, 1);
    wrote = true;
  }
  return wrote;
}

} // namespace menu
