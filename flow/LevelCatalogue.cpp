/*
 * Looks up a course's row in a constant table indexed by mode, then level.
 */
#include "flow/LevelCatalogue.h"

#include "state/GameConstants.h"

#include <array>

namespace flow {
namespace {

// Too few rows would still compile, leaving the remaining entries zero.
constexpr std::array<std::array<LevelRow, state::kLevelsPerMode>, state::kModes> kCatalogue{{
    {{{1, 25, 0}, {1, 33, 0}, {0, 34, 0}, {2, 50, 180}, {0, 55, 0},
      {2, 50, 0}, {0, 45, 180}, {0, 65, 0}, {2, 50, 180}, {1, 55, 0}}},
    {{{1, 40, 0}, {0, 90, 0}, {2, 75, 0}, {1, 65, -1}, {0, 130, 0},
      {1, 75, 0}, {2, 75, 0}, {0, 50, 180}, {1, 63, 270}, {0, 55, -1}}},
    {{{2, 150, 180}, {0, 100, 0}, {1, 150, -1}, {2, 65, -1}, {0, 90, -1},
      {1, 160, 180}, {2, 180, 270}, {0, 90, 180}, {1, 150, -1}, {0, 110, 180}}},
}};

} // namespace

std::optional<LevelRow> levelRow(int mode, int level) {
  // Must precede the lookup: a mode or level of 0 would wrap to a huge index after the subtraction
  // and cast.
  if (!state::isCourse(mode, level)) return std::nullopt;
  return kCatalogue[static_cast<size_t>(mode - 1)][static_cast<size_t>(level - 1)];
}

} // namespace flow
