/*
 * Writes the pending first-run sets in one batch, telling them from finished ones by the number
 * stored under each marker.
 */
#include "state/FirstRunSets.h"

#include "engine/store/PreferenceStore.h"

#include <cmath>

namespace state {

bool writeFirstRunSets(engine::PreferenceStore& prefs, std::span<const FirstRunSet> sets) {
  bool any = false;
  for (const FirstRunSet& set : sets) any = any || prefs.getInt(set.marker) < set.done;
  if (!any) return false;
  engine::PreferenceStore::Batch batch(prefs);
  for (const FirstRunSet& set : sets) {
    // With a shared marker at 5, sets 1 to 5 are skipped, 6 and 7 written.
    if (prefs.getInt(set.marker) >= set.done) continue;
    for (const FirstRunValue& v : set.values) {
      if (v.real)
        prefs.setFloat(v.key, v.value);
      else
        prefs.setInt(v.key, static_cast<int>(std::lround(v.value)));
    }
    prefs.setInt(set.marker, set.done);
  }
  batch.commit();
  return true;
}

} // namespace state
