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
/// No crash shake, and the chase view swings round more gently (1), or as built (0, first run).
inline constexpr const char* kReducedMotion = "ReducedMotion";
bool reducedMotion(const engine::PreferenceStore& prefs);
/// A short vibration on a crash, a star and the win where the device has one (1, first run), or none (0).
inline constexpr const char* kHaptics = "Haptics";
bool haptics(const engine::PreferenceStore& prefs);
/// A setting changed in steps on the settings card: its key, its first-run
/// value (today's), its range and its step; the set of first-run values it
/// came with, and whether it is kept as a whole number.
struct SteppedSetting {
  const char* key;
  float firstRun;
  float lo;
  float hi;
  float step;
  int set = 2;
  bool whole = false;
};
/// The on-screen steering's sensitivity (arrows and wheel), x 1 at first run:
/// the arrows wind the wheels on this much faster, the wheel reaches lock this much sooner.
inline constexpr SteppedSetting kSteerSensitivity{"SteerSensitivity", 1.0f, 0.5f, 2.0f, 0.1f};
/// The tilt's sensitivity, x 1 at first run: full lock comes at 25 degrees divided by it.
inline constexpr SteppedSetting kTiltSensitivity{"TiltSensitivity", 1.0f, 0.5f, 2.0f, 0.1f};
/// The tilt (degrees) around the centre that still means straight ahead, 3 at first run.
inline constexpr SteppedSetting kTiltDeadZone{"TiltDeadZone", 3.0f, 0.0f, 8.0f, 1.0f};
/// The graphics quality: 0 automatic (first run: the 3D view's resolution follows the frame
/// time), or fixed 1 low, 2 medium, 3 high.
inline constexpr SteppedSetting kGraphicsQuality{"GraphicsQuality", 0.0f, 0.0f, 3.0f, 1.0f, 7, true};
/// Every stepped setting, in the card's order (its operations' arguments index it).
inline constexpr SteppedSetting kSteppedSettings[] = {kSteerSensitivity, kTiltSensitivity, kTiltDeadZone,
                                                      kGraphicsQuality};

/// The stored value of a stepped setting, inside its range.
float steppedValue(const engine::PreferenceStore& prefs, const SteppedSetting& s);
/// One step up (+1) or down (-1), stored; returns the new value.
float stepSetting(engine::PreferenceStore& prefs, const SteppedSetting& s, int direction);

/// How many sets of these settings have had their first-run values written
/// (1 the ghost, 2 the controls' feel, 3 the left-handed layout, 4 the volumes,
/// 5 reduced motion, 6 haptics, 7 the graphics quality); 0 before any.
inline constexpr const char* kPlayerPrefsFirstRun = "PlayerPrefsFirstRun";
inline constexpr int kPlayerPrefsSets = 7;

/// m s l "GHOST", e.g. "111GHOST": the best winning run's poses, in the store's
/// table of recordings, written with the best time of the same level.
std::string ghostRunKey(int mode, int subMode, int level);

/// Writes the first-run values once; returns whether it wrote anything.
bool runPlayerPrefsFirstRun(engine::PreferenceStore& prefs);

} // namespace state
