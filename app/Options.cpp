/*
 * Turns the words of the command line into an Options value, or into one error sentence for main
 * to print. The words are read once, left to right, each option writing straight into the struct
 * whose defaults stand for options not given. The first bad word ends the parse and the
 * half-filled struct is dropped, so a caller sees either a complete result or none. Checks that
 * need two options together wait until all words are read.
 */
#include "app/Options.h"

#include "app/ConsoleNumbers.h"

#include <charconv>

namespace app {
namespace {

// Window sides in pixels: the largest phone screens are about 3200 pixels
// long; 16384 pixels square would ask for gigabytes of frame buffers.
constexpr int kSmallestSide = 64;
// Both bounds are themselves allowed. At four bytes a pixel, a 4096 by 4096 buffer takes 64 MiB.
constexpr int kLargestSide = 4096;

// Succeeds only when the number uses up the whole string: "600x2" stops at the x, so p is short of
// end. Empty text, a leading space or plus sign and a value too big for int fail as well. After a
// failure out may already hold the leading digits, so callers must not use it.
bool parseInt(const std::string& s, int& out) {
  const auto* end = s.data() + s.size();
  auto [p, ec] = std::from_chars(s.data(), end, out);
  return ec == std::errc() && p == end;
}

// "L,T,R,B": four finite pixel insets, none negative; the room they leave is checked with the size.
bool parseInsets(const std::string& s, std::array<float, 4>& out, std::string& error) {
  size_t from = 0;
  for (size_t k = 0; k < out.size(); ++k) {
    // The last field runs to the end of the string instead of to a comma, so a fifth value stays
    // inside the fourth field and is left for realFloat to judge.
    const size_t comma = k + 1 < out.size() ? s.find(',', from) : s.size();
    if (comma == std::string::npos) {
      error = "--safe-area needs four insets L,T,R,B in pixels, got \"" + s + "\"";
      return false;
    }
    const auto v = realFloat(std::string_view(s).substr(from, comma - from), 0.0f, 100000.0f);
    if (!v) {
      error = "--safe-area needs four insets L,T,R,B in pixels: " + v.error;
      return false;
    }
    out[k] = *v;
    // A comma found at the last character makes from equal to s.size(), which substr still accepts
    // and answers with an empty field.
    from = comma + 1;
  }
  return true;
}

} // namespace

std::string usageText() {
  // The defaults named here are plain text: 1032x600 repeats the Options members and 600 frames
  // repeats main. Change them together.
  return "usage: parking [options]\n"
         "  --headless            no window, no GPU, no sound device; fixed 1/60 s frames\n"
         "  --exec FILE           run console commands from FILE ('-' for standard input), then exit\n"
         "  --prefs FILE          preference store file (default: the per-user data directory)\n"
         "  --scene NAME          start with this scene instead of the menu\n"
         "  --config FILE         settings whose keys replace those of assets/config/game.json\n"
         "  --clock TIME          pretend the local clock reads TIME (YYYY-MM-DDTHH:MM:SS)\n"
         "  --screenshot FILE     write a PNG of frame N (see --frames) and exit\n"
         "  --record-sound FILE   mix the game's sound frame by frame into FILE (WAV) instead of a sound card\n"
         "  --frames N            number of frames to run (headless without --exec: 600)\n"
         "  --safe-area L,T,R,B   simulate screen insets in pixels (a notch)\n"
         "  --size WxH            window size (default 1032x600)\n"
         "  --fullscreen          start in fullscreen\n"
         "  --verbose             debug log lines\n"
         "  --help                this text\n";
}

// args must not include the program name, which would be refused as an unknown argument. A
// repeated option overwrites the earlier one, and --help only sets a flag, so a bad word after it
// still fails.
std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string& error) {
  Options o;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) {
        error = a + " needs a value";
        return false;
      }
      // Steps the loop's own index, captured by reference, so the value is not read again as an
      // option. The next word is taken whatever it looks like, which lets "--exec -" through.
      out = args[++i];
      // An empty name would silently mean "none" (an empty script, the first scene).
      if (out.empty()) {
        error = a + " needs a value, not an empty one";
        return false;
      }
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
    else if (a == "--record-sound") { if (!value(o.recordSound)) return std::nullopt; }
    else if (a == "--safe-area") {
      std::array<float, 4> insets{};
      if (!value(v) || !parseInsets(v, insets, error)) return std::nullopt;
      o.safeArea = insets;
    }
    else if (a == "--frames") {
      if (!value(v)) return std::nullopt;
      // Refusing negative numbers keeps the default of -1 free to mean that --frames was not
      // given; 0 is accepted.
      if (!parseInt(v, o.frames) || o.frames < 0) {
        error = "--frames needs a whole number of frames";
        return std::nullopt;
      }
    } else if (a == "--size") {
      if (!value(v)) return std::nullopt;
      // For "800x600" x is 3, giving "800" and "600". The split is at the first x, so in
      // "800x600x2" the height text is "600x2", which parseInt refuses.
      const auto x = v.find('x');
      if (x == std::string::npos || !parseInt(v.substr(0, x), o.width) || !parseInt(v.substr(x + 1), o.height) ||
          o.width < kSmallestSide || o.height < kSmallestSide || o.width > kLargestSide || o.height > kLargestSide) {
        error = "--size needs WIDTHxHEIGHT, each " + std::to_string(kSmallestSide) + " to " +
                std::to_string(kLargestSide) + " pixels, e.g. 1032x600";
        return std::nullopt;
      }
    } else {
      error = "unknown argument " + a;
      return std::nullopt;
    }
  }
  // Insets that cover the whole window leave no screen to lay the interface out on.
  if (o.safeArea) {
    // Checked after the loop because --size may follow --safe-area. At the default width of 1032,
    // left 500 and right 532 add up to the whole window and are refused, while 500 and 531 leave
    // one pixel and pass.
    const auto& in = *o.safeArea;
    if (in[0] + in[2] >= static_cast<float>(o.width) || in[1] + in[3] >= static_cast<float>(o.height)) {
      error = "--safe-area insets must leave part of the " + std::to_string(o.width) + "x" +
              std::to_string(o.height) + " window";
      return std::nullopt;
    }
  }
  return o;
}

} // namespace app
