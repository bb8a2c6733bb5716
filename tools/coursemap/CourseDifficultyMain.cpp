// course_difficulty [--write]   the difficulty table of the thirty courses
// Each course is started headless as the menu starts it (sub-mode 1, the level's car), and the autopilot plans
// its whole route from the start spot: the route's length, its changes of direction, the smallest clearance from
// the car's body to anything on the way and the planning effort (search nodes) come from that plan; the room at
// the bay, for the level's car at full size and at the 0.92 of sub-mode 2, from the course data. The table goes to
// standard output; --write puts it in docs/difficulty.md and in the README between its difficulty marks.
#include "autopilot/Autopilot.h"
#include "autopilot/CarShape.h"
#include "engine/core/Log.h"
#include "flow/LevelCatalogue.h"
#include "playarea/CourseAutopilot.h"
#include "tests/autopilot/CourseRun.h"
#include "vehicle/VehicleController.h"
#include "world/CarModels.h"
#include "world/CarParkCourseWorld.h"
#include "world/CourseBuilder.h"
#include "world/CourseDifficulty.h"
#include "world/CourseLoader.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace world;

// The smallest distance from the car's body (no margin) to a cell a car may not stand in, along the plan.
float squeeze(const autopilot::RoutePlan& plan, const autopilot::LayeredGrid& grid, const autopilot::CarShape& shape) {
  float least = 1e9f;
  const float half = grid.cell() / 2; // a blocked cell's centre lies this far inside what blocks it
  for (const auto& p : plan.points) {
    const glm::vec2 f{std::sin(p.rear.yaw), std::cos(p.rear.yaw)};
    const glm::vec2 r{f.y, -f.x};
    const glm::vec2 rear{p.rear.x, p.rear.z};
    const float ground = grid.heightAt(p.layer, p.rear.x, p.rear.z);
    const auto at = [&](glm::vec2 q) {
      float best = 0.0f;
      for (int l = 0; l < grid.layerCount(); ++l)
        if (grid.isFree(l, q.x, q.y) && std::fabs(grid.heightAt(l, q.x, q.y) - ground) < 0.8f)
          best = std::max(best, grid.clearance(l, q.x, q.y));
      least = std::min(least, std::max(0.0f, best - half));
    };
    const float length = shape.front + shape.back;
    for (float s = 0.0f; s <= length; s += 0.2f)
      for (const float side : {-1.0f, 1.0f}) at(rear + f * (s - shape.back) + r * (side * shape.halfWidth));
    for (float t = -shape.halfWidth; t <= shape.halfWidth; t += 0.2f)
      for (const float end : {-shape.back, shape.front}) at(rear + f * end + r * t);
  }
  return least;
}

struct Row {
  std::string name, title, teaches;
  autopilot::RoutePlan plan;
  float squeeze = 0.0f;
  BayRoom full, small;
  float score = 0.0f;
};

std::string table(const std::vector<Row>& rows) {
  std::string s =
      "| course | teaches | route (m) | reversals | smallest clearance on the route (m) | room each side at the bay, "
      "car at 1 (m) | at 0.92 (m) | room at the bay's ends, car at 1 (m) | planning (nodes) | difficulty |\n"
      "|---|---|---|---|---|---|---|---|---|---|\n";
  for (const Row& r : rows)
    s += fmt::format("| {} | {} | {:.0f} | {} | {:.2f} | {:.2f} / {:.2f} | {:.2f} / {:.2f} | {:.2f} / {:.2f} | {} | {:.1f} |\n",
                     r.name, r.teaches.empty() ? r.title : r.teaches, r.plan.length, r.plan.reversals, r.squeeze,
                     r.full.left, r.full.right, r.small.left, r.small.right, r.full.ahead, r.full.behind,
                     r.plan.expanded, r.score);
  return s;
}

bool replaceBetween(const std::string& path, const std::string& text) {
  std::ifstream in(path);
  std::stringstream all;
  all << in.rdbuf();
  std::string s = all.str();
  const std::string open = "<!-- difficulty table: tools/coursemap course_difficulty --write -->\n";
  const std::string close = "<!-- end of the difficulty table -->";
  const auto a = s.find(open), b = s.find(close);
  if (a == std::string::npos || b == std::string::npos || b < a) return false;
  s.replace(a + open.size(), b - a - open.size(), text);
  std::ofstream(path) << s;
  return true;
}

} // namespace

int main(int argc, char** argv) {
  engine::logToStderr();
  const bool write = argc > 1 && std::string(argv[1]) == "--write";
  const CourseSet set = loadCourses(shippedCourseDir(), carParkCourseWorld(), courseStartSpot);
  std::vector<Row> rows;
  int failed = 0;
  for (int mode = 1; mode <= 3; ++mode)
    for (int level = 1; level <= 10; ++level) {
      const auto& entry = set[static_cast<size_t>(10 * mode + level - 11)];
      const auto catalogue = flow::levelRow(mode, level);
      if (!entry.course || !catalogue) {
        ++failed;
        continue;
      }
      Row r;
      r.name = fmt::format("{}-{:02}", mode, level);
      r.title = entry.course->title;
      r.teaches = entry.course->teaches;
      const glm::vec3 body = playerCarSettings(catalogue->car).bodySize;
      r.full = bayRoom(*entry.course, carParkCourseWorld(), {body.x, body.z});
      r.small = bayRoom(*entry.course, carParkCourseWorld(), glm::vec2(body.x, body.z) * 0.92f);
      engine::Engine e;
      const std::string dir = (std::filesystem::temp_directory_path() / ("course-difficulty-" + r.name)).string();
      autopilot::Autopilot* pilot = nullptr;
      if (autopilot_test::startCourse(e, {mode, level, 1}, dir)) pilot = play::courseAutopilot(e);
      if (pilot) {
        pilot->rebuildGrid();
        r.plan = pilot->plan();
      }
      std::filesystem::remove_all(dir);
      if (!pilot || !r.plan.ok || !pilot->grid()) {
        std::fprintf(stderr, "%s: no route planned\n", r.name.c_str());
        ++failed;
        continue;
      }
      const auto* car = pilot->gameObject().getComponent<vehicle::VehicleController>();
      r.squeeze = squeeze(r.plan, *pilot->grid(), autopilot::carShapeOf(*car));
      r.score = difficultyScore({r.full.sides(), r.full.ends(), r.plan.reversals, r.squeeze});
      rows.push_back(r);
    }
  const std::string text = table(rows);
  std::fputs(text.c_str(), stdout);
  if (write) {
    const std::string root = std::filesystem::path(shippedCourseDir()).parent_path().parent_path().string();
    std::ofstream(root + "/docs/difficulty.md") << text;
    if (!replaceBetween(root + "/README.md", text)) {
      std::fprintf(stderr, "README.md: the difficulty marks are missing\n");
      return 1;
    }
  }
  return failed ? 1 : 0;
}
