// "Show me" from anywhere: for each course, sub-mode and kind of place (see
// SweepPlaces.h) the car is put there, "show me" is pressed, and the case runs
// headless until it is won, crashes, is handed back or times out. One line per
// case, then the sums:
//   showme_sweep [--shard I/N] [--course M-L] [--sub S] [--place NAME] [--log info]
// Run it in four shards side by side with tools/showme_sweep/sweep.sh.
#include "app/Console.h"
#include "app/GameSetup.h"
#include "autopilot/Autopilot.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/physics/ContactInfo.h"
#include "playarea/CourseAutopilot.h"
#include "playarea/CourseDemo.h"
#include "playarea/PlayArea.h"
#include "tests/autopilot/CourseRun.h"
#include "tools/showme_sweep/SweepPlaces.h"
#include "vehicle/VehicleController.h"
#include "world/CarCollision.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fmt/format.h>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Every touch of an obstacle or a traffic car, also where contacts never crash.
class ContactWatch : public engine::Behaviour {
public:
  int touches = 0;
  bool armed = false;
  std::string first; // what was touched first
  void onCollisionEnter(const engine::ContactInfo& other) override {
    if (!armed || (other.tag != "Obstacle" && other.tag != "AICar")) return;
    if (touches++ == 0 && other.gameObject) first = other.tag + " " + other.gameObject->name();
  }
};

struct Outcome {
  std::string result; // win, crash, touch, hand-back, time-out, spin, skip
  std::string detail;
  float seconds = 0.0f;
  int plans = 0;
  float lateral = -1.0f, headingDeg = -1.0f; // at the bay, for a win
  double longestFrameMs = 0.0, medianFrameMs = 0.0;
};

std::string goalName(const autopilot::Autopilot& pilot) {
  const auto i = static_cast<size_t>(std::max(pilot.currentGoal(), 0));
  return i < pilot.goals().size() ? pilot.goals()[i].name : "the end";
}

// Each case in a store of its own, made afresh: what one case (or an earlier sweep, or a shard beside
// this one) kept must not change the next.
Outcome runCase(const autopilot_test::CourseId& id, sweep::Place place, const std::string& dir) {
  Outcome o;
  std::filesystem::remove_all(dir);
  engine::Engine e;
  engine::Input::reset();
  if (!autopilot_test::startCourse(e, id, dir)) {
    o.result = "skip";
    o.detail = "the course never loaded";
    return o;
  }
  app::Console console(e, [&e] { e.step(app::Console::kFrame); });
  app::addGameCommands(console);
  PlayArea* pa = PlayArea::instance;
  const std::string why = sweep::putCar(e, console, place);
  if (!why.empty()) {
    o.result = "skip";
    o.detail = why;
    return o;
  }
  auto* contacts = pa->PlayerController->gameObject().getComponent<CarCollision>();
  auto& watch = pa->PlayerController->gameObject().addComponent<ContactWatch>();
  watch.armed = true;
  auto* demo = pa->gameObject().getComponent<CourseDemo>();
  if (demo)
    demo->ShowMe();
  else
    play::startDemo(e);
  autopilot::Autopilot* pilot = play::courseAutopilot(e);
  const int plansBefore = pilot->replans();
  const float t0 = pa->TimerCounter;
  std::vector<double> frames;
  const double limit = pa->TargetTime + 60.0;
  bool won = false, crashed = false;
  for (double t = 0.0; t < limit; t += app::Console::kFrame) {
    const auto a = std::chrono::steady_clock::now();
    e.step(app::Console::kFrame);
    frames.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - a).count());
    won = !contacts->hited;
    crashed = pa->GameOver && contacts->hited;
    if (won || crashed || pilot->gaveUp() || pilot->replans() - plansBefore > 60) break;
  }
  o.plans = pilot->replans() - plansBefore;
  o.seconds = pa->TimerCounter - t0;
  if (!frames.empty()) {
    o.longestFrameMs = *std::max_element(frames.begin(), frames.end());
    std::nth_element(frames.begin(), frames.begin() + static_cast<long>(frames.size() / 2), frames.end());
    o.medianFrameMs = frames[frames.size() / 2];
  }
  if (won) {
    o.result = watch.touches > 0 ? "touch" : "win";
    const autopilot_test::BayError bay = autopilot_test::bayError(*pilot);
    o.lateral = bay.across;
    o.headingDeg = bay.headingDeg;
  } else if (crashed) {
    o.result = "crash";
    const glm::vec3 at = pa->PlayerController->transform().position();
    o.detail = fmt::format("at ({:.1f}, {:.1f}) heading for {}", at.x, at.z, goalName(*pilot));
  } else if (pilot->gaveUp()) {
    o.result = "hand-back";
    o.detail = pilot->lastFailure();
  } else if (o.plans > 60) {
    o.result = "spin";
  } else {
    o.result = "time-out";
    o.detail = fmt::format("heading for {}", goalName(*pilot));
  }
  if (watch.touches > 0 && !won) o.detail += fmt::format(" ({} touches, first {})", watch.touches, watch.first);
  return o;
}

} // namespace

int main(int argc, char** argv) {
  int shard = 0, shards = 1;
  std::optional<std::pair<int, int>> onlyCourse;
  std::optional<int> onlySub;
  std::optional<std::string> onlyPlace;
  engine::LogLevel log = engine::LogLevel::Error;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string a = argv[i], v = argv[i + 1];
    if (a == "--shard") std::sscanf(v.c_str(), "%d/%d", &shard, &shards);
    if (a == "--course") {
      int m = 0, l = 0;
      if (std::sscanf(v.c_str(), "%d-%d", &m, &l) == 2) onlyCourse = std::pair{m, l};
    }
    if (a == "--sub") onlySub = std::stoi(v);
    if (a == "--place") onlyPlace = v;
    if (a == "--log" && v == "info") log = engine::LogLevel::Info; // what the autopilot says, on stderr
  }
  engine::setLogLevel(log);
  autopilot::Autopilot::setWaitForPlans(true);
  int index = 0;
  for (const auto& id : autopilot_test::coursesOnDisk({1, 2, 3, 4, 5})) {
    if (onlyCourse && (id.mode != onlyCourse->first || id.level != onlyCourse->second)) continue;
    if (onlySub && id.subMode != *onlySub) continue;
    for (int k = 0; k < static_cast<int>(sweep::Place::Count); ++k) {
      const auto place = static_cast<sweep::Place>(k);
      if (onlyPlace && *onlyPlace != sweep::placeName(place)) continue;
      if (index++ % shards != shard) continue;
      const std::string dir = (std::filesystem::temp_directory_path() /
                               fmt::format("showme-sweep-{}-{}-{}-{}-{}", getpid(), id.mode, id.level, id.subMode, k))
                                  .string();
      const Outcome o = runCase(id, place, dir);
      std::filesystem::remove_all(dir);
      std::printf("%d-%02d sub%d %-15s %-9s t=%.1f plans=%d lat=%.2f head=%.1f frame=%.1f/%.2f %s\n", id.mode,
                  id.level, id.subMode, sweep::placeName(place), o.result.c_str(), o.seconds, o.plans, o.lateral,
                  o.headingDeg, o.longestFrameMs, o.medianFrameMs, o.detail.c_str());
      std::fflush(stdout);
    }
  }
  return 0;
}
