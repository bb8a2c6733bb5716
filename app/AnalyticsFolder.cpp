/*
 * Takes the analytics folder from the preference store's path: the parent folder of its file, or
 * an empty string in Memory mode.
 */
#include "app/AnalyticsFolder.h"

#include "engine/core/Log.h"
#include "engine/store/PreferenceStore.h"

#include <filesystem>

namespace app {

std::string analyticsFolder(const engine::PreferenceStore& prefs) {
  if (prefs.mode() == engine::PreferenceStore::Mode::Memory) {
    engine::logInfo("analytics: the preference store {} keeps no file, so no analytics file is written", prefs.path());
    return {};
  }
  const std::string dir = std::filesystem::path(prefs.path()).parent_path().string();
  // A bare file name has an empty parent, and an empty result would mean no file at all.
  return dir.empty() ? "." : dir;
}

} // namespace app
