#pragma once
// The player's own feel of the touch controls (sensitivity, the tilt's dead
// zone), read from the store onto the course's controls when it is built.
namespace engine {
class PreferenceStore;
}
namespace vehicle {
class OnScreenControls;
}

namespace course {

void applyPlayerControls(const engine::PreferenceStore& prefs, vehicle::OnScreenControls& controls);

} // namespace course
