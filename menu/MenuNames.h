#pragma once
// What the menu calls its modes and sub-modes on screen.
#include "state/GameConstants.h"

#include <array>
#include <string>

namespace menu {

inline constexpr std::array<const char*, state::kModes> kModeNames{"EASY", "MEDIUM", "HARD"};
inline constexpr std::array<const char*, state::kSubModes> kSubModeNames{"CLASSIC", "COMPACT", "NO CRASH", "RELAXED",
                                                                         "CAREER"};

/// "MODE 2 · MEDIUM"; "" outside 1..3.
inline std::string modeCaption(int mode) {
  if (mode < 1 || mode > state::kModes) return {};
  return "MODE " + std::to_string(mode) + " \u00b7 " + kModeNames[static_cast<size_t>(mode - 1)];
}
/// "MEDIUM \u00b7 NO CRASH"; "" outside the ranges.
inline std::string levelCaption(int mode, int subMode) {
  if (mode < 1 || mode > state::kModes || subMode < 1 || subMode > state::kSubModes) return {};
  return std::string(kModeNames[static_cast<size_t>(mode - 1)]) + " \u00b7 " +
         kSubModeNames[static_cast<size_t>(subMode - 1)];
}

} // namespace menu
