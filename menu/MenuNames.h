#pragma once
// What the menu calls its modes and sub-modes on screen.
#include <array>
#include <string>

namespace menu {

inline constexpr std::array<const char*, 3> kModeNames{"EASY", "MEDIUM", "HARD"};
inline constexpr std::array<const char*, 5> kSubModeNames{"CLASSIC", "COMPACT", "NO CRASH", "RELAXED", "CAREER"};

/// "MODE 2 · MEDIUM"; "" outside 1..3.
inline std::string modeCaption(int mode) {
  if (mode < 1 || mode > 3) return {};
  return "MODE " + std::to_string(mode) + " \u00b7 " + kModeNames[static_cast<size_t>(mode - 1)];
}
/// "MEDIUM \u00b7 NO CRASH"; "" outside the ranges.
inline std::string levelCaption(int mode, int subMode) {
  if (mode < 1 || mode > 3 || subMode < 1 || subMode > 5) return {};
  return std::string(kModeNames[static_cast<size_t>(mode - 1)]) + " \u00b7 " +
         kSubModeNames[static_cast<size_t>(subMode - 1)];
}

} // namespace menu
