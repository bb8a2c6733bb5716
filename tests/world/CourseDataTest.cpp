// Reading and checking course files against a small car park: a good course
// passes, and each kind of fault is reported with its file, course and field.
#include "world/CourseLoader.h"
#include "world/CoursePlanner.h"
#include "world/CourseValidator.h"

#include "CourseFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using namespace world;
using namespace coursefixture;

// Swaps only the first occurrence of `from`, so a snippet that appears several times in the course
// text changes in one place. When the snippet is missing the test is marked failed and the text
// comes back unchanged; without that check an edit to kGood could quietly turn a fault case into a
// run of the good course.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
  const auto at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

// Gives the points without the enclosing brackets, so the caller adds them. The separator goes
// before each point except the first, since JSON allows no trailing comma.
std::string manyPoints(int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += std::string(i ? ", " : "") + "[10, 20]";
  return s;
}

// Each marker ends in a comma and a newline, so the text fits only where another marker follows.
// It takes the place of one of kGood's four markers: 20000 put in for one leaves 3 + 20000 =
// 20003, the count the fault must report.
std::string manyMarkers(int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += "{\"at\": [10, 20]},\n";
  return s;
}

// Runs the reading and the checking as one. If reading yields no course, its faults come back
// alone, as there is nothing to validate; otherwise the validator's faults are added after the
// reader's. The default start lets a case alter the text alone.
std::vector<std::string> faultsOf(const std::string& text, const CourseStart& start = kStart) {
  CourseLoad load = parseCourse(text, "course-1-04.json");
  if (!load.course) return load.faults;
  auto f = validateCourse(*load.course, smallPark(), start, kTurn);
  load.faults.insert(load.faults.end(), f.begin(), f.end());
  return load.faults;
}

std::string joined(const std::vector<std::string>& v) {
  std::string s;
  for (const auto& x : v) s += x + "\n";
  return s;
}

TEST(CourseData, AGoodCourseReadsWithEveryPartAndNoFault) {
  CourseLoad load = parseCourse(kGood, "course-1-04.json");
  ASSERT_TRUE(load.course) << joined(load.faults);
  // A reference into `load`, which must outlive it.
  const Course& c = *load.course;
  EXPECT_EQ(c.name, "1-4");
  // The index counts from zero with ten levels to a mode: mode 1 level 4 is 0 * 10 + 3 = 3.
  EXPECT_EQ(c.index(), 3);
  EXPECT_EQ(c.markers.size(), 4u);
  ASSERT_EQ(c.bays().size(), 1u);
  EXPECT_EQ(c.bays()[0]->heading, 180);
  EXPECT_EQ(c.objects[3].length, 2.4f);
  ASSERT_EQ(c.traffic.size(), 1u);
  EXPECT_EQ(c.traffic[0].start.floor, 2);
  // This car waits for its trigger, which is why the case below that takes the trigger out must
  // give a fault.
  EXPECT_FALSE(c.traffic[0].running);
  EXPECT_EQ(c.traffic[0].speed, 12.0f);
  EXPECT_TRUE(validateCourse(c, smallPark(), kStart, kTurn).empty())
      << joined(validateCourse(c, smallPark(), kStart, kTurn));
}

TEST(CourseData, EachFaultNamesFileCourseAndField) {
  struct Case {
    const char* what;
    std::string text;
    CourseStart start;
    std::string expected; // one fault line contains this
  };
  // Each case changes one thing, either in kGood's text or in the start spot. The indices in the
  // expected text follow kGood's order, so reordering its markers or objects breaks them. Some
  // numbers are picked for how they overflow: 4294967297 is 2^32 + 1 and would wrap to floor 1, a
  // real floor, if cut to 32 bits before the range check; 1e999 is too big for a double, while
  // 1e308 fits a double but not a float.
  const Case cases[] = {
      {"no bay", replaced(kGood, R"({"kind": "ParkingPlace", "at": [12, -4], "yaw": 180, "heading": 180},)", ""),
       kStart, "course 1-4: objects: missing \"ParkingPlace\""},
      {"two bays",
       replaced(kGood, R"({"kind": "cone", "at": [4, 4]})",
                R"({"kind": "ParkingPlace", "at": [0, -4], "yaw": 0, "heading": 180})"),
       kStart, "objects: 2 of kind \"ParkingPlace\""},
      {"three markers", replaced(kGood, "{\"at\": [10, 20]},\n", ""), kStart, "markers: 3 markers"},
      {"marker on the wall", replaced(kGood, "{\"at\": [10, 20]}", "{\"at\": [10, 10.5]}"), kStart,
       "markers[2].at: the marker overlaps Wall_Mid"},
      {"marker on a parked car", replaced(kGood, "{\"at\": [15, 4]}", "{\"at\": [8.5, -3]}"), kStart,
       "markers[3].at: the marker overlaps objects[1]"},
      {"marker off the floor", replaced(kGood, "{\"at\": [15, 4]}", "{\"at\": [31, 4]}"), kStart,
       "markers[3].at: the marker is not over a floor"},
      {"bay on a cone", replaced(kGood, "\"at\": [4, 4]", "\"at\": [12, -2]"), kStart,
       "objects[0].at: the parking place overlaps objects[2]"},
      {"arrow against the catalogue", replaced(kGood, "\"heading\": 180", "\"heading\": 0"), kStart,
       "objects[0].heading: the arrow shows 0 but the catalogue asks \"TurnAround\" 180"},
      {"bay across its arrow", replaced(kGood, "\"yaw\": 180, \"heading\"", "\"yaw\": 90, \"heading\""), kStart,
       "objects[0].yaw: the bay runs at 90 degrees"},
      {"start off the floor", kGood, {{-5.0f, 0.02f, -14.0f}, 0.0f}, "(start spot): the start spot"},
      {"first marker behind the start",
       kGood,
       {{-5.0f, 0.02f, -7.0f}, 180.0f},
       "markers[0].at: the first marker is 180 degrees off"},
      {"unknown kind", replaced(kGood, "\"kind\": \"cone\"", "\"kind\": \"tree\""), kStart,
       "objects[2].kind: unknown object kind \"tree\""},
      {"number too big", replaced(kGood, "[4, 4]", "[4, 1e999]"), kStart, "objects[2].at[1]: is not a finite number"},
      {"whole number past an int", replaced(kGood, "{\"at\": [15, 4]}", "{\"at\": [15, 4], \"floor\": 4294967297}"),
       kStart, "markers[3].floor: is out of range"},
      {"misspelt field", replaced(kGood, "\"colour\": 1", "\"color\": 1"), kStart, "objects[1].color: unknown field"},
      {"missing position", replaced(kGood, "{\"at\": [-5, 16]}", "{\"floor\": 1}"), kStart, "markers[1].at: missing"},
      {"route off the floor", replaced(kGood, "[[10, 27], [-5, 27]]", "[[10, 27], [-15, 27]]"), kStart,
       "traffic[0].route[1]: the route leaves floor 2"},
      {"waiting car without trigger", replaced(kGood, "\"trigger\": [10, 20], ", ""), kStart,
       "traffic[0].trigger: missing"},
      {"no such floor", replaced(kGood, "{\"at\": [15, 4]}", "{\"at\": [15, 4], \"floor\": 3}"), kStart,
       "markers[3].floor: the car park has no floor 3"},
      {"not JSON", replaced(kGood, "\"title\"", "title"), kStart, "course ?: (file): not valid JSON"},
      {"a key given twice", replaced(kGood, "{\"at\": [15, 4]}", "{\"at\": [15, 4], \"at\": [14, 4]}"), kStart,
       "markers[3].at: is given more than once"},
      {"a marker out of the world", replaced(kGood, "{\"at\": [15, 4]}", "{\"at\": [15, 1e308]}"), kStart,
       "markers[3].at: must lie within 1000 m"},
      {"a yaw of many turns", replaced(kGood, "\"yaw\": 90, \"length\"", "\"yaw\": 1e300, \"length\""), kStart,
       "objects[3].yaw: must be -360..360"},
      {"a trigger of no size", replaced(kGood, "\"trigger\": [10, 20], ", "\"trigger\": [10, 20], \"triggerSize\": [0, -3], "),
       kStart, "traffic[0].triggerSize: each side must be 0.5..50 m"},
      {"too many markers", replaced(kGood, "{\"at\": [10, 20]},\n", manyMarkers(20000)), kStart,
       "markers: has 20003 items; a course holds at most 32"},
      {"too many waypoints", replaced(kGood, "[[10, 27], [-5, 27]]", "[" + manyPoints(65) + "]"), kStart,
       "traffic[0].route: has 65 items"},
      {"a title of a book", replaced(kGood, "\"Round the wall\"", "\"" + std::string(201, 'w') + "\""), kStart,
       "title: is longer than 200 characters"},
  };
  for (const auto& c : cases) {
    const auto faults = faultsOf(c.text, c.start);
    bool found = false;
    for (const auto& f : faults) {
      // rfind with position 0 can match only at the very start, so this is a prefix test. It holds
      // for all the faults of a case, also those beyond the expected one.
      EXPECT_EQ(f.rfind("course-1-04.json: course ", 0), 0u) << c.what << ": " << f;
      // One match is enough, because a single change may give rise to further faults.
      if (f.find(c.expected) != std::string::npos) found = true;
    }
    EXPECT_TRUE(found) << c.what << ": expected \"" << c.expected << "\" among\n" << joined(faults);
  }
}

// Only a regular course file of bounded size is read: a FIFO would hang the
// start, and a folder is no course file, not "not valid JSON".
TEST(CourseData, WhatIsNotACourseFileIsRefusedAtOnceAndSaysWhy) {
  namespace fs = std::filesystem;
  // The process id keeps test runs side by side out of each other's folder.
  const fs::path dir = fs::temp_directory_path() / ("parking-course-files-" + std::to_string(::getpid()));
  // Clears what an earlier run with the same id may have left; mkfifo fails if its path already
  // exists.
  fs::remove_all(dir);
  fs::create_directories(dir / "folder.json");
  ASSERT_EQ(::mkfifo((dir / "fifo.json").c_str(), 0644), 0);
  // Trailing spaces are legal JSON, so the content gives no reason to refuse this file and only
  // its size can. The padding alone is 300 * 1024 = 307200 bytes, hence the 307 in the expected
  // message; a much longer kGood would change those digits. The temporary stream closes at the end
  // of the statement, so the file is complete before it is read.
  std::ofstream(dir / "huge.json") << kGood << std::string(300 * 1024, ' ');
  const struct {
    const char* name;
    const char* why;
  } cases[] = {{"folder.json", "(file): is a folder"},
               {"fifo.json", "(file): is not a regular file"},
               {"huge.json", "(file): is 307"},
               {"missing.json", "(file): cannot be read"}};
  for (const auto& c : cases) {
    const CourseLoad load = loadCourseFile((dir / c.name).string());
    EXPECT_FALSE(load.course) << c.name;
    // Exactly one fault: a refused file must not also be reported as bad JSON.
    ASSERT_EQ(load.faults.size(), 1u) << c.name;
    EXPECT_NE(load.faults[0].find(c.why), std::string::npos) << load.faults[0];
  }
  fs::remove_all(dir);
}

TEST(CoursePlanner, FindsTheWayRoundTheWallAndUpTheRamp) {
  CourseLoad load = parseCourse(kGood, "course-1-04.json");
  ASSERT_TRUE(load.course);
  const CourseRoute route = planCourseRoute(*load.course, smallPark(), kStart);
  // The streamed message is evaluated only when the check fails, so front() is never called on an
  // empty list.
  EXPECT_TRUE(route.unreachable.empty()) << route.unreachable.front();
  // One leg for each of the four markers and one for the parking place.
  ASSERT_EQ(route.legs.size(), 5u);
  // Start to the first marker is 7 m straight ahead, less the marker's half width.
  EXPECT_NEAR(route.legLengths[0], 5.5f, 0.5f);
  // The second and third markers lie beyond the wall, reached through the gap at its west end.
  EXPECT_GT(route.length(), 60.0f);

  // A gap narrower than the widest car with its clearance is not a way through.
  Course blocked = *load.course;
  // The barrier stands in the gap at the wall's west end, in a copy so that the loaded course
  // stays as it was for the next part.
  blocked.objects.push_back({CourseObjectKind::Barrier, {{-5.0f, 10.0f}, 1}, 0.0f, 8.0f, 0, 0});
  const CourseRoute around = planCourseRoute(blocked, smallPark(), kStart);
  // Stops the test here if the list is empty, since front() below needs an entry.
  ASSERT_FALSE(around.unreachable.empty());
  // markers[0] lies on the start's side of the wall and stays reachable, so the first one cut off
  // is markers[1].
  EXPECT_EQ(around.unreachable.front(), "markers[1]");

  // A marker on the upper floor is reached by the ramp.
  Course upstairs = *load.course;
  upstairs.markers[3] = {{10.0f, 27.0f}, 2};
  // The traffic car's route begins at (10, 27) on floor 2, just where the marker now stands.
  // Without traffic only the ramp decides whether the marker can be reached.
  upstairs.traffic.clear();
  const CourseRoute up = planCourseRoute(upstairs, smallPark(), kStart);
  EXPECT_TRUE(up.unreachable.empty()) << up.unreachable.front();
  bool onTwo = false;
  // legs[3] is the way to markers[3]; a single point on floor 2 shows that it went up.
  for (const auto& p : up.legs[3]) onTwo |= p.floor == 2;
  EXPECT_TRUE(onTwo);
}

} // namespace
