#pragma once
// The mode and level an attempt plays, read from the store. A stored "Mode"
// or "Level" outside 1..3 / 1..10 (a damaged or hand-edited store) would
// index outside the thirty course groups: it is logged once and replaced,
// in the store too, by the course the game falls back to (mode 1, level 1),
// so results, replay and the next level all keep to one course. The car,
// target time and heading stay as the loading transition left them.
// A stored "SubMode" outside 1..5 (never chosen, as when the course is
// started on its own) is repaired the same way to sub-mode 1, so the rules
// played, the mission number shown and the keys a win writes agree.
#include "state/Attempt.h"
#include "state/GameConstants.h"

namespace engine {
class Engine;
class PreferenceStore;
} // namespace engine

struct LevelChoice {
  int mode = 1;
  int level = 1;
  /// Index of the level's groups, 0..29.
  int index() const { return state::courseIndex(mode, level); }
};

inline constexpr int kFallbackMode = 1;
inline constexpr int kFallbackLevel = 1;
inline constexpr int kFallbackSubMode = 1;

/// The stored choice, repaired as above when out of range.
LevelChoice storedLevelChoice(engine::PreferenceStore& prefs);

/// The stored sub-mode, repaired as above when out of range.
int storedSubMode(engine::PreferenceStore& prefs);

/// The attempt the store asks for, read once as the course starts: the choice and sub-mode repaired as
/// above, the car, target time and heading as the loading transition left them (a car that is no model
/// drives model 0).
state::Attempt storedAttempt(engine::PreferenceStore& prefs);

/// The running course's attempt, or (with no course controller) the one the store asks for.
state::Attempt courseAttempt(engine::Engine& e);
