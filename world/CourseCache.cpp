/*
 * Reads the course set when it is first asked for and hands out that same copy until `reload`
 * drops it.
 */
#include "world/CourseCache.h"

#include "world/CarParkCourseWorld.h"
#include "world/CourseLoader.h"

#include <utility>

namespace world {

CourseCache::CourseCache(std::string dir, const CourseWorld& world, StartSpotLookup startSpot)
    : m_dir(std::move(dir)), m_world(world), m_startSpot(std::move(startSpot)) {}

const CourseSet& CourseCache::courses() {
  if (!m_set) {
    m_set = loadCourses(m_dir, m_world, m_startSpot);
    m_broken = logCourseFaults(*m_set);
    ++m_reads;
  }
  return *m_set;
}

int CourseCache::broken() {
  courses();
  return m_broken;
}

// A reference from an earlier `courses` call must not be used after this.
void CourseCache::reload() { m_set.reset(); }

CourseCache& shippedCourseCache() {
  static CourseCache cache(shippedCourseDir(), carParkCourseWorld(), courseStartSpot);
  return cache;
}

} // namespace world
