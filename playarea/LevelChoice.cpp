/*
 * Turns the stored preference numbers into an attempt whose course, sub-mode and car are in range.
 * storedAttempt runs the two repairing reads first and builds the attempt from what they return.
 * courseAttempt reads the store only while no PlayArea instance exists.
 */
#include "playarea/LevelChoice.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "playarea/PlayArea.h"
#include "engine/store/PreferenceStore.h"
#include "state/GameConstants.h"
#include "state/PrefKeys.h"
#include "world/CarModels.h"

LevelChoice storedLevelChoice(engine::PreferenceStore& prefs) {
  const int mode = prefs.getInt(state::kMode);
  const int level = prefs.getInt(state::kLevel);
  if (state::isCourse(mode, level)) return {mode, level};
  engine::logWarn("stored Mode {} / Level {} is no course; playing mode {} level {}", mode, level, kFallbackMode,
                  kFallbackLevel);
  // Both keys are replaced even if just one is bad: mode 2 with level 11 becomes mode 1 level 1,
  // not mode 2 level 1.
  prefs.setInt(state::kMode, kFallbackMode);
  prefs.setInt(state::kLevel, kFallbackLevel);
  return {kFallbackMode, kFallbackLevel};
}

int storedSubMode(engine::PreferenceStore& prefs) {
  const int subMode = prefs.getInt(state::kSubMode);
  if (subMode >= 1 && subMode <= state::kSubModes) return subMode;
  engine::logWarn("stored SubMode {} is no sub-mode; playing sub-mode {}", subMode, kFallbackSubMode);
  prefs.setInt(state::kSubMode, kFallbackSubMode);
  return kFallbackSubMode;
}

state::Attempt storedAttempt(engine::PreferenceStore& prefs) {
  const LevelChoice choice = storedLevelChoice(prefs);
  const int subMode = storedSubMode(prefs);
  // Only this local copy is corrected; the store keeps the bad number, so the warning comes again
  // on each call.
  int car = prefs.getInt(state::kMyCar);
  if (car < 0 || car >= world::kPlayerCarModels) {
    engine::logWarn("stored car {} is not a car model; the course uses car 0", car);
    car = 0;
  }
  return state::makeAttempt(choice.mode, subMode, choice.level, car, prefs.getFloat(state::kTargetTime),
                            prefs.getInt(state::kTurnAround));
}

state::Attempt courseAttempt(engine::Engine& e) {
  if (const PlayArea* pa = PlayArea::instance) return pa->attempt();
  return storedAttempt(e.prefs());
}
