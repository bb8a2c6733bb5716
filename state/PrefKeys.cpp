/*
 * Builds the composed preference keys, so that writers and readers of a value agree on its
 * spelling.
 */
#include "state/PrefKeys.h"

#include <fmt/format.h>

namespace state {

std::string unlockLevelKey(int mode, int subMode) { return fmt::format("{}SubMode{}UnlockLevel", mode, subMode); }
// No separator between numbers: 1, 1, 11 and 1, 11, 1 would both give "1111STAR".
std::string starKey(int mode, int subMode, int level) { return fmt::format("{}{}{}STAR", mode, subMode, level); }
std::string bestTimeKey(int mode, int subMode, int level) { return fmt::format("{}{}{}BESTTIME", mode, subMode, level); }
std::string bestScoreKey(int mode, int subMode, int level) {
  return fmt::format("{}{}{}BESTSCORE", mode, subMode, level);
}

} // namespace state
