#include "playarea/PlayerControls.h"

#include "state/PlayerPrefs.h"
#include "vehicle/controls/OnScreenControls.h"

namespace course {

void applyPlayerControls(const engine::PreferenceStore& prefs, vehicle::OnScreenControls& controls) {
  controls.steerSensitivity = state::steppedValue(prefs, state::kSteerSensitivity);
  // A more sensitive tilt reaches full lock at a smaller angle; the dead zone stays what the player set.
  controls.tilt.fullLockDegrees = vehicle::TiltSettings{}.fullLockDegrees / state::steppedValue(prefs, state::kTiltSensitivity);
  controls.tilt.deadZoneDegrees = state::steppedValue(prefs, state::kTiltDeadZone);
}

} // namespace course
