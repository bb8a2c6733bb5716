#pragma once
// The driving aids' stored settings, with their first-run values written once
// per installation (an installation from before the aids gets them too).
namespace engine {
class PreferenceStore;
}

namespace state {

/// Parking sensors on (1) or off (0); on at first run.
inline constexpr const char* kParkingSensors = "ParkingSensors";
/// The course card before the first move on (1) or off (0); on at first run.
inline constexpr const char* kCourseCard = "CourseCard";
/// The first-play hints already shown, one bit each; none at first run.
inline constexpr const char* kHintsShown = "HintsShown";
/// The reversing camera in reverse gear on (1) or off (0); on at first run.
inline constexpr const char* kRearCamera = "RearCamera";
/// The top view turns with the car (0) or keeps north up (1); turns with the car at first run.
inline constexpr const char* kTopViewNorthUp = "TopViewNorthUp";
/// Marks that the view aids' first-run values (the two above) were written.
inline constexpr const char* kViewAidsFirstRun = "ViewAidsFirstRun";
/// Marks that the aids' first-run values were written.
inline constexpr const char* kAidsFirstRun = "AidsFirstRun";

/// Writes the aids' first-run values once; returns whether it wrote anything.
bool runAidsFirstRun(engine::PreferenceStore& prefs);

} // namespace state
