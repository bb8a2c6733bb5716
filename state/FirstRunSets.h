#pragma once
// First-run values of settings added after the first release, each set
// written once per installation under a marker, so an installation from
// before a set gets that set's values and keeps its own older ones.
#include <span>

namespace engine {
class PreferenceStore;
}

namespace state {

/// A stored setting and the value it takes at first run (a whole number unless `real`).
struct FirstRunValue {
  const char* key;
  float value;
  bool real = false;
};

/// A set of first-run values, written while its marker reads below `done`; the
/// marker then reads `done`. Sets that share a marker count up (1, 2, 3 ...).
struct FirstRunSet {
  const char* marker;
  int done;
  std::span<const FirstRunValue> values;
};

/// Writes every set not yet written, in order and in one group of writes (a
/// run killed half-way writes them again next time); whether it wrote anything.
bool writeFirstRunSets(engine::PreferenceStore& prefs, std::span<const FirstRunSet> sets);

} // namespace state
