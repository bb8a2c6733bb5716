// The level buttons name their courses: the titles come from the course files
// (read once a run, and shared with the course scene, which builds from the same copy).
#include "menu/MenuProgress.h"
#include "state/GameConstants.h"
#include "world/CourseCache.h"

#include <cstdlib>

namespace menu {

std::string levelTitleText(int mode, int level) {
  if (mode < 1 || mode > kModes || level < 1 || level > kLevels) return {};
  const auto& entry = world::shippedCourseCache().courses()[static_cast<size_t>(state::courseIndex(mode, level))];
  if (!entry.course) return {};
  std::string t = entry.course->title;
  // Two lines on a narrow button: break at the space nearest the middle.
  constexpr size_t kOneLine = 12;
  if (t.size() <= kOneLine) return t;
  size_t best = std::string::npos;
  for (size_t i = 0; i < t.size(); ++i)
    if (t[i] == ' ' && (best == std::string::npos || std::labs(static_cast<long>(2 * i) - static_cast<long>(t.size())) <
                                                         std::labs(static_cast<long>(2 * best) - static_cast<long>(t.size()))))
      best = i;
  if (best != std::string::npos) t[best] = '\n';
  return t;
}

} // namespace menu
