#pragma once
#include <cstdint>
#include <span>

namespace engine {
class PreferenceStore;
}

namespace state {

/// Records a won level under the stored "Mode", the given sub-mode and the
/// stored "Level": best stars, best score and best time each only improve;
/// then "Level" advances (up to 10) and the sub-mode's open-level count is
/// raised to it, all in one write to the store. The win flow calls this once
/// per win. A win that sets a new best time keeps `bestRun` (the run's recorded
/// poses) as the level's ghost in the same write, or drops the old ghost when
/// it is empty, so the ghost and the best time never disagree.
/// Returns whether the win reached the store's file.
bool recordWonLevel(engine::PreferenceStore& prefs, int subMode, int stars, int score, float time,
                    std::span<const std::uint8_t> bestRun = {});

} // namespace state
