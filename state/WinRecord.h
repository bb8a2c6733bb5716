#pragma once
namespace engine {
class PreferenceStore;
}

namespace state {

/// Records a won level under the stored "Mode", the given sub-mode and the
/// stored "Level": best stars, best score and best time each only improve;
/// then "Level" advances (up to 10) and the sub-mode's open-level count is
/// raised to it, all in one write to the store. The win flow calls this once
/// per win. Returns whether the win reached the store's file.
bool recordWonLevel(engine::PreferenceStore& prefs, int subMode, int stars, int score, float time);

} // namespace state
