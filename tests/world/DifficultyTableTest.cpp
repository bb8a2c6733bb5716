// The difficulty table (docs/difficulty.md, made by course_difficulty --write and copied into the README):
// its bay columns agree with the shipped courses as they are now, its score is the one the formula gives,
// the score rises from level to level within each mode, and the last levels of the last mode leave no more
// than about 0.4 m each side of the level's car at the bay. And the room a bay leaves, on a small fixture.
#include "flow/LevelCatalogue.h"
#include "world/CarModels.h"
#include "world/CarParkCourseWorld.h"
#include "world/CourseBuilder.h"
#include "world/CourseDifficulty.h"
#include "world/CourseLoader.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace world;

std::string readText(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string repoFile(const std::string& name) {
  return (std::filesystem::path(shippedCourseDir()).parent_path().parent_path() / name).string();
}

struct TableRow {
  int mode = 0, level = 0;
  float routeM = 0, squeeze = 0, left = 0, right = 0, smallLeft = 0, smallRight = 0, ahead = 0, behind = 0, score = 0;
  int reversals = 0, nodes = 0;
};

// "| 1-04 | Back in | 75 | 1 | 0.20 | 0.84 / 0.84 | 0.91 / 0.91 | 2.00 / 2.00 | 196 | 5.4 |"
std::vector<TableRow> readTable(const std::string& text) {
  std::vector<TableRow> rows;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    TableRow r;
    if (std::sscanf(line.c_str(), "| %d-%d |", &r.mode, &r.level) != 2) continue;
    const auto cells = line.find('|', line.find('|', line.find('|') + 1) + 1); // past the course and the title
    if (cells == std::string::npos ||
        std::sscanf(line.c_str() + cells, "| %f | %d | %f | %f / %f | %f / %f | %f / %f | %d | %f |", &r.routeM,
                    &r.reversals, &r.squeeze, &r.left, &r.right, &r.smallLeft, &r.smallRight, &r.ahead, &r.behind,
                    &r.nodes, &r.score) != 11)
      continue;
    rows.push_back(r);
  }
  return rows;
}

TEST(DifficultyTable, AgreesWithTheCoursesAndRisesWithinEachMode) {
  const std::string text = readText(repoFile("docs/difficulty.md"));
  const std::vector<TableRow> rows = readTable(text);
  ASSERT_EQ(rows.size(), static_cast<size_t>(kCourseCount)) << "docs/difficulty.md: one row a course";
  EXPECT_NE(readText(repoFile("README.md")).find(text), std::string::npos) << "the README holds the table as made";
  const CourseSet set = loadCourses(shippedCourseDir(), carParkCourseWorld(), courseStartSpot);
  for (size_t i = 0; i < rows.size(); ++i) {
    const TableRow& r = rows[i];
    const std::string name = fmt::format("{}-{:02}", r.mode, r.level);
    ASSERT_EQ(r.mode * 10 + r.level - 11, static_cast<int>(i)) << name << ": rows in course order";
    const auto& course = set[i].course;
    const auto catalogue = flow::levelRow(r.mode, r.level);
    ASSERT_TRUE(course && catalogue) << name;
    const glm::vec3 body = playerCarSettings(catalogue->car).bodySize;
    const BayRoom full = bayRoom(*course, carParkCourseWorld(), {body.x, body.z});
    const BayRoom small = bayRoom(*course, carParkCourseWorld(), glm::vec2(body.x, body.z) * 0.92f);
    const std::string stale = name + ": the course changed since the table was made (course_difficulty --write)";
    EXPECT_NEAR(r.left, full.left, 0.011f) << stale;
    EXPECT_NEAR(r.right, full.right, 0.011f) << stale;
    EXPECT_NEAR(r.smallLeft, small.left, 0.011f) << stale;
    EXPECT_NEAR(r.smallRight, small.right, 0.011f) << stale;
    EXPECT_NEAR(r.ahead, full.ahead, 0.011f) << stale;
    EXPECT_NEAR(r.behind, full.behind, 0.011f) << stale;
    const float score =
        difficultyScore({std::min(r.left, r.right), std::min(r.ahead, r.behind), r.reversals, r.squeeze});
    EXPECT_NEAR(r.score, score, 0.051f) << name;
    if (r.level > 1) {
      EXPECT_GE(r.score, rows[i - 1].score) << name << " is easier than the level before it";
    }
    if (r.mode == 3 && r.level > 10 - kHardestLevels) {
      EXPECT_LE(std::max(r.left, r.right), kHardestBayRoom) << name << " leaves too much room at the bay";
    }
  }
}

Course fixtureCourse(const std::string& objects) {
  const std::string text = R"({"mode": 1, "level": 1,
"markers": [{"at": [0, -20]}, {"at": [0, -15]}, {"at": [0, -10]}, {"at": [0, -5]}],
"objects": [{"kind": "ParkingPlace", "at": [0, 10], "yaw": 90, "heading": 0})" +
                           objects + "]}";
  CourseLoad load = parseCourse(text, "room.json");
  EXPECT_TRUE(load.faults.empty()) << load.faults.front();
  return *load.course;
}

TEST(DifficultyTable, TheRoomAtABayIsTheFreeStripToEachNearestCrashingThing) {
  // The bay runs east (yaw 90): its left is north. A saloon (1.72 wide, 4 long) stands north of it, its side
  // 1.5 m from the bay's centre line; a cone lies ahead 3 m from the centre; nothing behind within the cap.
  const Course c = fixtureCourse(R"(,
{"kind": "parkedCar", "at": [0, 12.36], "yaw": 90},
{"kind": "cone", "at": [3.0, 10.0]})");
  CourseWorld open;
  const BayRoom room = bayRoom(c, open, {1.6f, 3.6f});
  EXPECT_NEAR(room.left, 1.5f - 0.8f, 0.011f);
  EXPECT_FLOAT_EQ(room.right, kBayRoomCap);
  EXPECT_NEAR(room.ahead, 3.0f - kConeRadius - 1.8f, 0.011f);
  EXPECT_FLOAT_EQ(room.behind, kBayRoomCap);
  // A car parked crooked beside the bay takes the room where it comes nearest.
  const Course crooked = fixtureCourse(R"(,
{"kind": "parkedCar", "at": [0, 12.36], "yaw": 80})");
  EXPECT_LT(bayRoom(crooked, open, {1.6f, 3.6f}).left, room.left - 0.2f);
}

} // namespace
