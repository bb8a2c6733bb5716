// course_map --course M-L OUT.png   one course's map
// course_map --sheet OUT.png        the thirty maps on one sheet (docs/courses.png)
// course_map --table                planned route length of each course against its target time
// --dir DIR reads the courses from DIR instead of the shipped assets/courses.
#include "engine/core/Log.h"
#include "engine/render/Window.h"
#include "flow/LevelCatalogue.h"
#include "world/CarParkCourseWorld.h"
#include "world/CourseBuilder.h"
#include "world/CourseLoader.h"
#include "world/CourseMap.h"
#include "world/CoursePlanner.h"

#include <fmt/format.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

using namespace world;

// Builds text such as "2-3 Title  90 s". The title is left out when the course did not load or has
// none, and the time when the catalogue has no row for the level, so a broken course still gets a
// caption.
std::string caption(const CourseEntry& e, int mode, int level) {
  const auto row = flow::levelRow(mode, level);
  std::string s = fmt::format("{}-{}", mode, level);
  if (e.course && !e.course->title.empty()) s += " " + e.course->title;
  if (row) s += fmt::format("  {:.0f} s", row->targetTime);
  return s;
}

// A careful driver's time: parking speed on the route, a manoeuvre for a set heading, the bar's two seconds.
float estimatedSeconds(float routeMetres, int turnAround) {
  // 12 km/h is about 3.33 m/s. A 100 m route takes 30 s, plus 3 for the manoeuvre and 2 for the
  // bar: 35 s, or 40 s when turnAround is not 0 and the manoeuvre counts 8.
  constexpr float kSpeed = 12.0f / 3.6f;
  const float manoeuvre = turnAround == 0 ? 3.0f : 8.0f;
  return routeMetres / kSpeed + manoeuvre + 2.0f;
}

// Returns 2 so that a wrong command line can be told apart from the exit code 1 used for a failed
// image write or broken courses.
int usage() {
  std::fprintf(stderr, "usage: course_map [--dir DIR] --course M-L OUT.png | --sheet OUT.png | --table\n");
  return 2;
}

} // namespace

int main(int argc, char** argv) {
  // Log lines go to stderr, which keeps them out of the table printed on stdout.
  engine::logToStderr();
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string dir = shippedCourseDir();
  // Takes out the first --dir and its value wherever they stand, so the mode checks below can rely
  // on fixed positions and an exact argument count. A --dir without a value is left in place and
  // ends in the usage text.
  for (size_t i = 0; i + 1 < args.size(); ++i)
    if (args[i] == "--dir") {
      // The value must be copied before the erase, which removes it from the list.
      dir = args[i + 1];
      args.erase(args.begin() + static_cast<long>(i), args.begin() + static_cast<long>(i) + 2);
      break;
    }
  if (args.empty()) return usage();
  const CourseWorld& w = carParkCourseWorld();
  const CourseSet set = loadCourses(dir, w, courseStartSpot);
  // Faults are logged in every mode, but only --table turns them into a failing exit code; the map
  // modes still draw what they can.
  const int broken = logCourseFaults(set);

  // Plans one course by its index, which counts ten levels per mode from zero: index 12 is mode 12
  // / 10 + 1 = 2, level 12 % 10 + 1 = 3. Gives nothing when the course did not load or the level
  // has no start spot.
  auto plan = [&](int index) -> std::optional<CourseRoute> {
    const auto& e = set[static_cast<size_t>(index)];
    const auto start = courseStartSpot(index / 10 + 1, index % 10 + 1);
    if (!e.course || !start) return std::nullopt;
    return planCourseRoute(*e.course, w, *start);
  };

  if (args[0] == "--course" && args.size() == 3) {
    int mode = 0, level = 0;
    // The range checks keep the index below within 0 to 29; without them it could reach outside
    // the course set.
    if (std::sscanf(args[1].c_str(), "%d-%d", &mode, &level) != 2 || mode < 1 || mode > 3 || level < 1 || level > 10)
      return usage();
    // Same as 10 * (mode - 1) + (level - 1), the inverse of the split in plan(): 2-3 gives 20 + 3
    // - 11 = 12.
    const int index = 10 * mode + level - 11;
    const auto route = plan(index);
    const CourseEntry& e = set[static_cast<size_t>(index)];
    // The map input points into `set` and `route`, so both must outlive this call. A missing
    // course or route is passed as null, and a map is still drawn.
    const engine::Bitmap map = drawCourseMap({e.course ? &*e.course : nullptr, courseStartSpot(mode, level),
                                              route ? &*route : nullptr, caption(e, mode, level)},
                                             w, 9.0f);
    return engine::writePng(args[2], map.width, map.height, map.rgba) ? 0 : 1;
  }
  if (args[0] == "--sheet" && args.size() == 2) {
    constexpr float kScale = 3.6f;
    std::vector<engine::Bitmap> maps;
    for (int i = 0; i < kCourseCount; ++i) {
      const auto route = plan(i);
      const CourseEntry& e = set[static_cast<size_t>(i)];
      maps.push_back(drawCourseMap({e.course ? &*e.course : nullptr, courseStartSpot(i / 10 + 1, i % 10 + 1),
                                    route ? &*route : nullptr, caption(e, i / 10 + 1, i % 10 + 1)},
                                   w, kScale));
    }
    // The first map sets the cell size for the whole grid. This works because each map is drawn
    // from the same world at the same scale; maps of different sizes would no longer line up.
    const int gap = 6, cw = maps[0].width, ch = maps[0].height;
    // Ten columns need eleven gaps and three rows need four, since there is also a gap along each
    // outer edge. Maps 100 wide would give 10 * 100 + 11 * 6 = 1066 pixels.
    engine::Bitmap sheet(10 * cw + 11 * gap, 3 * ch + 4 * gap);
    // Fills the sheet with opaque dark grey, four bytes per pixel, so the gaps are visible between
    // the maps.
    for (size_t i = 0; i < sheet.rgba.size(); i += 4) {
      sheet.rgba[i] = sheet.rgba[i + 1] = sheet.rgba[i + 2] = 40;
      sheet.rgba[i + 3] = 255;
    }
    // Modes run down and levels across: index 12 lands in the second row, third column, at x = 6 +
    // 2 * (cw + 6) and y = 6 + (ch + 6).
    for (int i = 0; i < kCourseCount; ++i)
      pasteMap(sheet, maps[static_cast<size_t>(i)], gap + (i % 10) * (cw + gap), gap + (i / 10) * (ch + gap));
    return engine::writePng(args[1], sheet.width, sheet.height, sheet.rgba) ? 0 : 1;
  }
  if (args[0] == "--table" && args.size() == 1) {
    std::printf(
        "| course | title | car | \"TurnAround\" | markers | planned route (m) | careful drive (s) | target (s) |\n");
    std::printf("|---|---|---|---|---|---|---|---|\n");
    for (int i = 0; i < kCourseCount; ++i) {
      const int mode = i / 10 + 1, level = i % 10 + 1;
      const auto row = flow::levelRow(mode, level);
      const CourseEntry& e = set[static_cast<size_t>(i)];
      const auto route = plan(i);
      // A course that cannot be loaded, planned or found in the catalogue still gets a row with
      // all eight columns, so the table keeps its shape and the other courses are still listed.
      if (!e.course || !route || !row) {
        std::printf("| %d-%d | (broken) | | | | | | |\n", mode, level);
        continue;
      }
      // When parts of the route are unreachable the length is still printed, with a mark beside
      // it. The careful drive time is worked out from that same length.
      std::printf("| %d-%d | %s | %d | %d | %zu | %.0f%s | %.0f | %.0f |\n", mode, level, e.course->title.c_str(),
                  row->car, row->turnAround, e.course->markers.size(), route->length(),
                  route->unreachable.empty() ? "" : " (unreachable!)",
                  estimatedSeconds(route->length(), row->turnAround), row->targetTime);
    }
    // The exit code reflects the faults found while loading. A route marked unreachable does not
    // change it by itself.
    return broken ? 1 : 0;
  }
  return usage();
}
