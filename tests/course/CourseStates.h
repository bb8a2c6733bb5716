/*
 * Pairs each screen of the course with the console script that leads to it and the object names of
 * the buttons expected there, in one table shared by its callers.
 */
#pragma once
// The states of the course a player can see, each reached by console lines
// from a freshly started course, with the buttons that must be pressable there.
#include <string>
#include <vector>

namespace coursetest {

// A script is newline-separated console commands; an empty one means the freshly started course is
// already the state. Steps build on each other: the settings row pauses, waits 0.4 s for the
// panel, then taps a button on it.
struct CourseState {
  const char* name;
  const char* script;
  std::vector<std::string> buttons;
};

// Rows do not continue from one another, so "rewinding" repeats the crash and 2 s wait of "rewind
// offer" before its own step.
inline const std::vector<CourseState>& courseStates() {
  // Built on the first call and kept, so the returned reference stays valid between tests.
  static const std::vector<CourseState> states = {
      {"in play", "",
       {"PauseButton", "ControllerButton", "GearButton", "CameraImg0", "CameraImg1", "CameraImg2", "CameraImg3",
        "CameraImg4"}},
      {"control chooser", "op PlayArea.ControllClick", {"arrowImg", "tiltImg", "steeringImg", "ControllerCloseButton"}},
      {"pause", "op PlayArea.PauseClick\nseconds 0.4",
       {"ResumeButton", "PauseRestartButton", "PauseLevelsButton", "PauseHomeButton", "PauseControlsButton",
        "CourseSettingsButton"}},
      {"settings over the pause panel", "op PlayArea.PauseClick\nseconds 0.4\ntap CourseSettingsButton\nframes 2",
       {"SteerSensitivityDown", "SteerSensitivityUp", "TiltSensitivityUp", "TiltDeadZoneUp", "reducedMotionImg",
        "hapticsImg", "GraphicsQualityDown", "GraphicsQualityUp", "CourseSettingsCloseButton"}},
      {"win", "op PlayArea.GameWinMethod\nseconds 0.5",
       {"WinNextButton", "WinReplayButton", "WinHomeButton", "WinLevelsButton", "WinSubModesButton", "WinRateButton",
        "WinMoreGamesButton"}},
      {"rating prompt", "pref set int RateYes 0\npref set int Rate 0\nop PlayArea.GameWinMethod\nseconds 1.2",
       {"RateYesButton", "RateLaterButton"}},
      {"loss", "op PlayArea.GameLossMethod\nseconds 0.5",
       {"LossRetryButton", "LossNextButton", "LossHomeButton", "LossLevelsButton"}},
      {"rewind offer", "op PlayArea.GameCrashMethod\nseconds 2", {"RewindYesButton", "RewindNoButton"}},
      {"rewinding", "op PlayArea.GameCrashMethod\nseconds 2\nop PlayArea.ShowAddRewind\nseconds 0.5",
       {"ResumeRewindButton"}},
  };
  return states;
}

} // namespace coursetest
