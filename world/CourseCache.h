#pragma once
// The courses of a folder, read and checked once and then reused: every load
// of the course scene builds its groups from the same copy instead of reading
// and checking thirty files again. A broken course's faults are logged when
// the files are read, so once a run.
#include "world/CourseBuilder.h"

#include <optional>
#include <string>

namespace world {

class CourseCache {
public:
  CourseCache(std::string dir, const CourseWorld& world, StartSpotLookup startSpot);

  /// The courses: read, checked and their faults logged at the first call and after `reload`.
  const CourseSet& courses();
  /// How many of them have faults (reads the files if they were not read yet).
  int broken();
  /// Forgets the copy, so the next `courses` reads the files again (for tests and tools that change them).
  void reload();
  /// How many times the files were read.
  int reads() const { return m_reads; }

private:
  std::string m_dir;
  const CourseWorld& m_world;
  StartSpotLookup m_startSpot;
  std::optional<CourseSet> m_set;
  int m_broken = 0;
  int m_reads = 0;
};

/// The shipped courses on the car park, one copy for the whole run.
CourseCache& shippedCourseCache();

} // namespace world
