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
/// The pedals under the left thumb and the steering under the right (1), or as built (0, first run).
inline constexpr const char* kLeftHanded = "LeftHanded";
/// Whether the course lays its controls out left-handed.
bool leftHanded(const engine::PreferenceStore& prefs);
/// A setting changed in steps on the settings card: its key, its first-run
/// value (today's feel), its range and its step.
struct SteppedSetting {
  const char* key;
  float firstRun;
  float lo;
  float hi;
  float step;
};
/// The on-screen steering's sensitivity (arrows and wheel), x 1 at first run:
/// the arrows wind the wheels on this much faster, the wheel reaches lock this much sooner.
inline constexpr SteppedSetting kSteerSensitivity{"SteerSensitivity", 1.0f, 0.5f, 2.0f, 0.1f};
/// The tilt's sensitivity, x 1 at first run: full lock comes at 25 degrees divided by it.
inline constexpr SteppedSetting kTiltSensitivity{"TiltSensitivity", 1.0f, 0.5f, 2.0f, 0.1f};
/// The tilt (degrees) around the centre that still means straight ahead, 3 at first run.
inline constexpr SteppedSetting kTiltDeadZone{"TiltDeadZone", 3.0f, 0.0f, 8.0f, 1.0f};
/// Every stepped setting, in the card's order (its operations' arguments index it).
inline constexpr SteppedSetting kSteppedSettings[] = {kSteerSensitivity, kTiltSensitivity, kTiltDeadZone};

/// The stored value of a stepped setting, inside its range.
float steppedValue(const engine::PreferenceStore& prefs, const SteppedSetting& s);
/// One step up (+1) or down (-1), stored; returns the new value.
float stepSetting(engine::PreferenceStore& prefs, const SteppedSetting& s, int direction);

/// How many sets of these settings have had their first-run values written
/// (1 the ghost, 2 the controls' feel, 3 the left-handed layout, 4 the volumes); 0 before any.
inline constexpr const char* kPlayerPrefsFirstRun = "PlayerPrefsFirstRun";
inline constexpr int kPlayerPrefsSets = 4;

/// m s l "GHOST", e.g. "111GHOST": the best winning run's poses, in the store's
/// table of recordings, written with the best time of the same level.
std::string ghostRunKey(int mode, int subMode, int level);

/// Writes the first-run values once; returns whether it wrote anything.
bool runPlayerPrefsFirstRun(engine::PreferenceStore& prefs);

} // namespace state
