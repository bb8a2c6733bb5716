#pragma once
// The command line of the game.
#include <array>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
  bool headless = false;
  std::string execFile;     // --exec FILE, "-" for standard input
  std::string prefsFile;    // --prefs FILE; empty: the per-user data directory
  std::string scene;        // --scene NAME; empty: the first scene
  std::string configFile;   // --config FILE
  std::string clock;        // --clock YYYY-MM-DDTHH:MM:SS
  std::string screenshot;   // --screenshot FILE
  std::string recordSound;  // --record-sound FILE
  int frames = -1;          // --frames N
  std::optional<std::array<float, 4>> safeArea; // --safe-area L,T,R,B in pixels
  int width = 1032;         // --size WxH
  int height = 600;
  bool fullscreen = false;  // --fullscreen
  bool verbose = false;     // --verbose
  bool help = false;
};

/// Parses argv; on a bad argument returns nothing and sets error.
std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string& error);
/// The text of --help.
std::string usageText();

} // namespace app
