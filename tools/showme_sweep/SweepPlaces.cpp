/*
 * Brings the course's car to a chosen place mostly by typing console commands, and answers with an
 * empty string or the reason it failed. After one second of play, putCar takes one of three paths:
 * it holds the controls, runs the autopilot to the first marker, or works out a pose. For a pose,
 * groundOf takes the route, grid and ride height while the car still stands at its start, along
 * picks a route point, and setDown checks the room before teleporting. Places that were not
 * refused share one ending that halts the car and checks for a crash.
 */
#include "tools/showme_sweep/SweepPlaces.h"

#include "app/Console.h"
#include "autopilot/Autopilot.h"
#include "autopilot/CarShape.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "playarea/CourseAutopilot.h"
#include "playarea/PlayArea.h"
#include "vehicle/VehicleController.h"

#include <cmath>
#include <fmt/format.h>
#include <sstream>

namespace sweep {
namespace {

constexpr float kRad = 3.14159265f / 180.0f;

bool run(app::Console& console, const std::string& line) {
  std::ostringstream out;
  return console.execute(line, out);
}

// The start spot's route and what is needed to set the car down on it.
struct Ground {
  autopilot::RoutePlan route;
  autopilot::CarShape shape;
  // Borrowed from the autopilot; null when there is none, and putCar stops on that before along or
  // roomFor use it.
  const autopilot::LayeredGrid* grid = nullptr;
  float lift = 0.0f; // the car's origin above its ground
};

Ground groundOf(engine::Engine& e) {
  Ground g;
  autopilot::Autopilot* pilot = play::courseAutopilot(e);
  if (!pilot) return g;
  g.route = pilot->plan();
  g.grid = pilot->grid();
  auto* c = pilot->gameObject().getComponent<vehicle::VehicleController>();
  g.shape = autopilot::carShapeOf(*c);
  const glm::vec3 p = pilot->transform().position();
  // Layer -1 stands for no ground found, and lift then stays 0.
  const int layer = g.grid ? g.grid->layerAt(p.x, p.y, p.z) : -1;
  if (layer >= 0) g.lift = p.y - g.grid->heightAt(layer, p.x, p.z);
  return g;
}

// The car's origin at a fraction of the route, its heading and the ground's height there.
bool along(const Ground& g, float fraction, autopilot::Pose& origin, float& y) {
  const auto& pts = g.route.points;
  if (!g.route.ok || pts.size() < 2) return false;
  float s = 0.0f;
  const float want = fraction * g.route.length;
  for (size_t i = 1; i < pts.size(); ++i) {
    s += std::hypot(pts[i].rear.x - pts[i - 1].rear.x, pts[i].rear.z - pts[i - 1].rear.z);
    // The pose is a route point, not an interpolation: with points 1 m apart on a 10 m route, 0.4
    // stops at the fifth. The last point is accepted even if rounding leaves the sum short.
    if (s >= want || i + 1 == pts.size()) {
      // Route points are rear poses, while teleporting needs the car's origin, so the ground
      // height is read under the origin too.
      origin = g.shape.originOf(pts[i].rear);
      y = g.grid->heightAt(pts[i].layer, origin.x, origin.z);
      return true;
    }
  }
  return false;
}

// Whether the car's body fits at an origin pose with nothing of its margin (it can stand there).
bool roomFor(const Ground& g, const autopilot::Pose& origin, float groundY) {
  const int layer = g.grid->layerAt(origin.x, groundY, origin.z);
  if (layer < 0) return false;
  autopilot::CarShape s = g.shape;
  // Only this copy loses its margin; g.shape keeps its own.
  s.margin = 0.0f;
  return autopilot::FootprintChecker(*g.grid, s).fits(layer, s.rearOf(origin));
}

std::string setDown(engine::Engine& e, app::Console& console, const Ground& g, const autopilot::Pose& o, float groundY) {
  if (!roomFor(g, o, groundY)) return "no room for the car there";
  // The height adds the car's lift and a 0.05 clearance: ground 2.0 and lift 0.4 give 2.45. Yaw
  // goes from radians to degrees.
  run(console, fmt::format("teleport {:.3f} {:.3f} {:.3f} {:.2f}", o.x, groundY + g.lift + 0.05f, o.z, o.yaw / kRad));
  (void)e;
  return {};
}

} // namespace

const char* placeName(Place p) {
  switch (p) {
  case Place::DriveLeft: return "drive-left";
  case Place::DriveRight: return "drive-right";
  case Place::DriveBack: return "drive-back";
  case Place::AfterMarker1: return "after-marker-1";
  case Place::OnMarker1: return "on-marker-1";
  case Place::Halfway: return "halfway";
  case Place::BesideRoute: return "beside-40%";
  case Place::StartTurned: return "start-turned";
  case Place::At60Turned: return "60%-turned";
  case Place::Count: break;
  }
  return "?";
}

std::string putCar(engine::Engine& e, app::Console& console, Place p) {
  PlayArea* pa = PlayArea::instance;
  if (!pa || !pa->PlayerController) return "no course";
  run(console, "seconds 1");
  std::string why;
  switch (p) {
  case Place::DriveLeft:
  case Place::DriveRight:
  case Place::DriveBack: {
    const char* drive = p == Place::DriveLeft ? "drive 0.5 0 -0.5" : p == Place::DriveRight ? "drive 0.5 0 0.5" : "drive -0.5 0 0";
    run(console, drive);
    run(console, "seconds 2.5");
    break;
  }
  case Place::AfterMarker1: {
    autopilot::Autopilot* pilot = play::courseAutopilot(e);
    if (!pilot || !play::startDemo(e) || !pilot->awaitPlan()) return "no route from the start spot";
    // Single frames let the loop end as soon as the marker counts; 5400 frames, 90 seconds at 60 a
    // second, is the limit.
    for (int i = 0; i < 60 * 90 && pa->CurrentCheckPoint < 1 && !pa->GameOver; ++i) run(console, "frames 1");
    // The demo is stopped before the result is judged, so a run that missed the marker ends it
    // too.
    play::stopDemo(e);
    if (pa->CurrentCheckPoint < 1) return "the autopilot never passed marker 1";
    break;
  }
  default: {
    const Ground g = groundOf(e);
    if (!g.grid) return "no grid";
    autopilot::Pose o;
    float y = 0.0f;
    if (p == Place::OnMarker1) {
      autopilot::Autopilot* pilot = play::courseAutopilot(e);
      const auto& goals = pilot->goals();
      if (goals.size() < 2) return "fewer than two goals";
      const glm::vec2 d = goals[1].center - goals[0].center;
      // Yaw 0 faces +z, hence x comes first in atan2: a second goal straight along +x gives 90
      // degrees.
      o = {goals[0].center.x, goals[0].center.y, std::atan2(d.x, d.y)};
      y = goals[0].y;
    } else if (p == Place::StartTurned) {
      const glm::vec3 at = pa->PlayerController->transform().position();
      o = {at.x, at.z, pa->PlayerController->transform().eulerAngles().y * kRad + 3.14159265f};
      // Taking the lift off gives the ground height, because setDown adds it again.
      y = at.y - g.lift;
    } else {
      const float f = p == Place::Halfway ? 0.5f : p == Place::BesideRoute ? 0.4f : 0.6f;
      if (!along(g, f, o, y)) return "no route from the start spot";
      if (p == Place::At60Turned) o.yaw += 3.14159265f;
      if (p == Place::BesideRoute) {
        // The car's right on the ground plane: yaw 0 gives +x, yaw 90 degrees gives -z.
        const glm::vec2 right{std::cos(o.yaw), -std::sin(o.yaw)};
        autopilot::Pose side = o;
        // Right is tried first, then left. If neither fits, the left pose remains and setDown
        // refuses it.
        for (float k : {2.5f, -2.5f}) {
          side = {o.x + right.x * k, o.z + right.y * k, o.yaw};
          if (roomFor(g, side, y)) break;
        }
        o = side;
      }
    }
    why = setDown(e, console, g, o, y);
    if (!why.empty()) return why;
    break;
  }
  }
  // The drive command from the hand-driven cases is still in force here, so this replaces it
  // before the controls are released.
  run(console, "drive 0 1 0");
  run(console, "seconds 1");
  run(console, "drive off");
  if (pa->GameOver) return "crashed while being put there";
  return {};
}

} // namespace sweep
