// Console commands of the autopilot: plan the route of the running course,
// hand the car to it and back, and say where it is going.
#include "app/AutopilotCommands.h"

#include "app/Console.h"
#include "autopilot/Autopilot.h"
#include "engine/core/Engine.h"
#include "playarea/CourseAutopilot.h"
#include "vehicle/VehicleController.h"

#include <fmt/format.h>

namespace app {

// Adds one command whose handler finds the autopilot afresh on every call, so it follows whichever
// course is running. That lookup comes before the word is examined: without a course even a
// misspelt word answers with the no-course error, not the usage text.
void addAutopilotCommands(Console& console) {
  engine::Engine& e = console.engine();
  console.add("autopilot", "autopilot plan|on|off|state", [&e](const Console::Args& a) {
    if (a.size() != 1) return Reply{{}, true};
    autopilot::Autopilot* pilot = play::courseAutopilot(e);
    if (!pilot) return Reply::fail("no course with a player car is running");
    const std::string& what = a[0];
    if (what == "plan") {
      const autopilot::RoutePlan p = pilot->plan();
      // A failed plan is a normal answer here, so a script's exit code stays 0; the same failure
      // under "on" is an error and makes it 1.
      if (!p.ok) return Reply::text("plan=none reason=" + p.reason);
      return Reply::text(fmt::format("plan=ok length={:.1f} reversals={} ms={:.1f}", p.length, p.reversals, p.ms));
    }
    if (what == "on") {
      // The plan is awaited only if the demo started.
      if (!play::startDemo(e) || !pilot->awaitPlan()) return Reply::fail("no route: " + pilot->lastFailure());
      return Reply::none();
    }
    if (what == "off") {
      play::stopDemo(e);
      return Reply::none();
    }
    if (what == "state") {
      const int goal = pilot->currentGoal();
      const int goals = static_cast<int>(pilot->goals().size());
      // Past the last goal there is no entry to read, so the name becomes "done": with 5 goals and
      // index 5 the answer shows 5/5.
      const std::string name = goal < goals ? pilot->goals()[static_cast<size_t>(goal)].name : std::string("done");
      const auto* car = pilot->gameObject().getComponent<vehicle::VehicleController>();
      return Reply::text(fmt::format("autopilot={} goal={}/{} \"{}\" speed={:.1f}{}", pilot->engaged() ? "on" : "off",
                                     std::min(goal + 1, goals), goals, name, car ? car->speedKmh() : 0.0f,
                                     pilot->waiting() ? " waiting" : ""));
    }
    return Reply{{}, true};
  });
}

} // namespace app
