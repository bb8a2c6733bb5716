#pragma once
// Where the analytics log goes: beside the preference store's file, in the
// folder the player's data lives in. A store that keeps no file of its own
// (in memory, or a path it refused: a device such as /dev/null, a folder,
// another program's database) says nothing about a folder of ours, so then
// the events go to no file, with one log line, rather than into a folder
// such as /dev.
#include <string>

namespace engine {
class PreferenceStore;
}

namespace app {

/// The folder for analytics.jsonl, or "" for none.
std::string analyticsFolder(const engine::PreferenceStore& prefs);

} // namespace app
