#pragma once
#include <string>

namespace engine {

/// The per-user data directory of the game: $XDG_DATA_HOME/parking, or
/// ~/.local/share/parking, or ./parking-data when neither is known.
std::string userDataDir();
/// The default preference store file inside it.
std::string defaultPrefsPath();

} // namespace engine
