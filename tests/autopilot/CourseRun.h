#pragma once
// A course started headless as the menu starts it: the level in the store,
// the loading transition, the course scene, the car's engine running.
#include "app/GameSetup.h"
#include "autopilot/Autopilot.h"
#include "autopilot/CarShape.h"
#include "app/Options.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputSystem.h"
#include "engine/store/PreferenceStore.h"
#include "state/PrefKeys.h"
#include "vehicle/VehicleController.h"
#include "world/CourseLoader.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace autopilot_test {

struct CourseId {
  int mode, level, subMode;
};

/// The courses on disk, and mode 1 level 1, which the test course plays while its file is missing.
inline std::vector<CourseId> coursesOnDisk(const std::vector<int>& subModes) {
  std::vector<CourseId> out;
  for (int subMode : subModes)
    for (int mode = 1; mode <= 3; ++mode)
      for (int level = 1; level <= 10; ++level)
        if ((mode == 1 && level == 1) ||
            std::filesystem::exists(world::courseFilePath(world::shippedCourseDir(), mode, level)))
          out.push_back({mode, level, subMode});
  return out;
}

/// Sets up the game in `e` and runs it into the course; false if the course scene never came.
inline bool startCourse(engine::Engine& e, const CourseId& c, const std::string& dataDir) {
  e.addSystem(std::make_unique<engine::InputSystem>());
  app::Options options;
  options.headless = true;
  std::filesystem::create_directories(dataDir);
  app::addGameSystems(e, options, dataDir);
  app::registerGame(e);
  e.prefs().setInt(state::kMode, c.mode);
  e.prefs().setInt(state::kLevel, c.level);
  e.prefs().setInt(state::kSubMode, c.subMode);
  e.loadSceneNow("Loading");
  constexpr double kFrame = 1.0 / 60.0;
  for (int i = 0; i < 600 && e.activeSceneName() != "ParkingCity"; ++i) e.step(kFrame);
  if (e.activeSceneName() != "ParkingCity") return false;
  for (int i = 0; i < 30; ++i) e.step(kFrame); // the engine starts 0.2 s in
  return true;
}

/// How far the car stands off its bay's centre line: its middle (between the axles) across the line
/// (m), and its heading off the line (degrees, either way along it). Negative without a bay.
struct BayError {
  float across = -1.0f;
  float headingDeg = -1.0f;
};

inline BayError bayError(autopilot::Autopilot& pilot) {
  BayError out;
  const auto& goals = pilot.goals();
  const auto* c = pilot.gameObject().getComponent<vehicle::VehicleController>();
  if (goals.empty() || goals.back().kind != autopilot::Goal::Kind::Park || !c) return out;
  constexpr float kPi = autopilot::kPi;
  const autopilot::Goal& bay = goals.back();
  const autopilot::CarShape shape = autopilot::carShapeOf(*c);
  const glm::vec3 p = pilot.transform().position();
  const float yaw = pilot.transform().eulerAngles().y * kPi / 180.0f;
  const autopilot::Pose rear = shape.rearOf({p.x, p.z, yaw});
  const glm::vec2 mid = glm::vec2(rear.x, rear.z) + glm::vec2(std::sin(yaw), std::cos(yaw)) * (shape.wheelbase * 0.5f);
  const glm::vec2 d = mid - bay.center;
  out.across = std::fabs(d.x * std::cos(bay.yaw) - d.y * std::sin(bay.yaw));
  const float off = std::fabs(autopilot::wrapAngle(yaw - bay.yaw));
  out.headingDeg = std::min(off, kPi - off) * 180.0f / kPi;
  return out;
}

} // namespace autopilot_test
