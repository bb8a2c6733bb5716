#pragma once
// Every key the game keeps in the preference store. Composed keys are built
// from decimal numbers and fixed words each time they are needed.
#include <string>

namespace state {

inline constexpr const char* kFirstTimeInstall = "FirstTimeInstall";
inline constexpr const char* kFirstTimeSound = "FirstTimeSound";
inline constexpr const char* kDateTime = "DateTime";
inline constexpr const char* kMode = "Mode";
inline constexpr const char* kSubMode = "SubMode";
inline constexpr const char* kLevel = "Level";
inline constexpr const char* kMyCar = "My_Car";
inline constexpr const char* kTargetTime = "TargetTime";
inline constexpr const char* kTurnAround = "TurnAround";
inline constexpr const char* kController = "Controller";
inline constexpr const char* kSoundImage = "SoundImage";   // music on/off
inline constexpr const char* kSoundImage1 = "SoundImage1"; // sound effects on/off
inline constexpr const char* kMoreGames = "MoreGames";
inline constexpr const char* kRate = "Rate";
inline constexpr const char* kRateYes = "RateYes";

/// The value "FirstTimeInstall" and "FirstTimeSound" take once their step has run.
inline constexpr int kDoneMarker = 123456;
/// The reference date the service hub writes at every start.
inline constexpr const char* kReferenceDate = "04/06/2021 10:25:17";

/// m "SubMode" s "UnlockLevel", e.g. "2SubMode3UnlockLevel".
std::string unlockLevelKey(int mode, int subMode);
/// m s l "STAR", e.g. "2310STAR".
std::string starKey(int mode, int subMode, int level);
/// m s l "BESTTIME", e.g. "111BESTTIME".
std::string bestTimeKey(int mode, int subMode, int level);
/// m s l "BESTSCORE", e.g. "135BESTSCORE".
std::string bestScoreKey(int mode, int subMode, int level);

} // namespace state
