#include "playarea/LevelChoice.h"

#include "engine/core/Log.h"
#include "engine/store/PreferenceStore.h"
#include "state/GameConstants.h"
#include "state/PrefKeys.h"

LevelChoice storedLevelChoice(engine::PreferenceStore& prefs) {
  const int mode = prefs.getInt(state::kMode);
  const int level = prefs.getInt(state::kLevel);
  if (state::isCourse(mode, level)) return {mode, level};
  engine::logWarn("stored Mode {} / Level {} is no course; playing mode {} level {}", mode, level, kFallbackMode,
                  kFallbackLevel);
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
