// The courses are read once and reused: a file changed after the first read
// is not seen until the copy is reloaded, and a second load of the course
// scene reads nothing.
#include "app/GameSetup.h"
#include "engine/core/Engine.h"
#include "engine/store/PreferenceStore.h"
#include "world/CarParkCourseWorld.h"
#include "world/CourseCache.h"
#include "world/CourseLoader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

namespace {

using namespace world;

TEST(CourseCache, ReadsOnceAndAgainOnlyAfterAReload) {
  namespace fs = std::filesystem;
  // Its own folder per run: test runs side by side (several worktrees, ctest -j) must not share it.
  const fs::path dir = fs::path(::testing::TempDir()) / ("cached-courses-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  for (const auto& f : fs::directory_iterator(shippedCourseDir())) fs::copy_file(f.path(), dir / f.path().filename());

  CourseCache cache(dir.string(), carParkCourseWorld(), courseStartSpot);
  EXPECT_EQ(cache.reads(), 0);
  const CourseSet* first = &cache.courses();
  EXPECT_TRUE((*first)[13].course);
  EXPECT_EQ(cache.broken(), 0);

  { std::ofstream(dir / "course-2-04.json") << "{\"mode\": 2,\n"; }
  EXPECT_EQ(&cache.courses(), first);
  EXPECT_TRUE(cache.courses()[13].course) << "the copy read first stands";
  EXPECT_EQ(cache.reads(), 1);

  cache.reload();
  EXPECT_FALSE(cache.courses()[13].course);
  EXPECT_EQ(cache.broken(), 1);
  EXPECT_EQ(cache.reads(), 2);
  fs::remove_all(dir);
}

TEST(CourseCache, EveryLoadOfTheCourseSceneAfterTheFirstReadsNoFile) {
  engine::Engine e;
  app::registerGame(e);
  e.prefs().setInt("Mode", 2);
  e.prefs().setInt("SubMode", 1);
  e.prefs().setInt("Level", 4);
  e.loadSceneNow("ParkingCity");
  const int reads = shippedCourseCache().reads();
  EXPECT_GE(reads, 1);
  e.loadSceneNow("ParkingCity");
  EXPECT_EQ(shippedCourseCache().reads(), reads);
  // The second scene holds the same thirty courses' groups.
  EXPECT_TRUE(e.findIncludingInactive("AllCheckPoint13"));
  EXPECT_TRUE(e.findIncludingInactive("ObstaclePoint29"));
}

} // namespace
