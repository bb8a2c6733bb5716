#include "app/Options.h"

#include <charconv>

namespace app {
namespace {

bool parseInt(const std::string& s, int& out) {
  const auto* end = s.data() + s.size();
  auto [p, ec] = std::from_chars(s.data(), end, out);
  return ec == std::errc() && p == end;
}

} // namespace

std::string usageText() {
  return "usage: parking [options]\n"
         "  --headless            no window, no GPU, no sound device; fixed 1/60 s frames\n"
         "  --exec FILE           run console commands from FILE ('-' for standard input), then exit\n"
         "  --prefs FILE          preference store file (default: the per-user data directory)\n"
         "  --scene NAME          start with this scene instead of the menu\n"
         "  --config FILE         settings whose keys replace those of assets/config/game.json\n"
         "  --clock TIME          pretend the local clock reads TIME (YYYY-MM-DDTHH:MM:SS)\n"
         "  --screenshot FILE     write a PNG of frame N (see --frames) and exit\n"
         "  --frames N            number of frames to run (headless without --exec: 600)\n"
         "  --safe-area L,T,R,B   simulate screen insets in pixels (a notch)\n"
         "  --size WxH            window size (default 1032x600)\n"
         "  --fullscreen          start in fullscreen\n"
         "  --verbose             debug log lines\n"
         "  --help                this text\n";
}

std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string& error) {
  Options o;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) {
        error = a + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--headless") o.headless = true;
    else if (a == "--fullscreen") o.fullscreen = true;
    else if (a == "--verbose") o.verbose = true;
    else if (a == "--help" || a == "-h") o.help = true;
    else if (a == "--exec") { if (!value(o.execFile)) return std::nullopt; }
    else if (a == "--prefs") { if (!value(o.prefsFile)) return std::nullopt; }
    else if (a == "--scene") { if (!value(o.scene)) return std::nullopt; }
    else if (a == "--config") { if (!value(o.configFile)) return std::nullopt; }
    else if (a == "--clock") { if (!value(o.clock)) return std::nullopt; }
    else if (a == "--screenshot") { if (!value(o.screenshot)) return std::nullopt; }
    else if (a == "--safe-area") { if (!value(o.safeArea)) return std::nullopt; }
    else if (a == "--frames") {
      if (!value(v)) return std::nullopt;
      if (!parseInt(v, o.frames) || o.frames < 0) {
        error = "--frames needs a whole number of frames";
        return std::nullopt;
      }
    } else if (a == "--size") {
      if (!value(v)) return std::nullopt;
      const auto x = v.find('x');
      if (x == std::string::npos || !parseInt(v.substr(0, x), o.width) || !parseInt(v.substr(x + 1), o.height) ||
          o.width < 64 || o.height < 64) {
        error = "--size needs WIDTHxHEIGHT, e.g. 1032x600";
        return std::nullopt;
      }
    } else {
      error = "unknown argument " + a;
      return std::nullopt;
    }
  }
  return o;
}

} // namespace app
