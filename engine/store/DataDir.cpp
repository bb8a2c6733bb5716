#include "engine/store/DataDir.h"

#include <cstdlib>

namespace engine {

std::string userDataDir() {
#ifdef __EMSCRIPTEN__
  return "/persist"; // the page's lasting folder (IndexedDB), mounted before the game starts
#else
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/parking";
  if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/parking";
  return "parking-data";
#endif
}

std::string defaultPrefsPath() { return userDataDir() + "/prefs.sqlite"; }

} // namespace engine
