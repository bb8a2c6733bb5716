/*
 * Registers the commands that run frames, load and name scenes, read and write preferences, and
 * inspect objects, members and events. Each handler checks its argument count first, then parses,
 * then acts on the engine, so a refused command changes nothing. An error reply without lines
 * makes Console::execute print the command's usage, while Reply::fail carries its own reason.
 * Handlers keep references to the console or its engine, which must therefore outlive every call.
 */
#include "app/Console.h"
#include "app/ConsoleNumbers.h"
#include "engine/core/Engine.h"
#include "engine/core/Registry.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "services/AnalyticsService.h"

#include <cfloat>
#include <climits>
#include <cstdint>
#include <optional>

namespace app {
namespace {

// "Class.member" -> {"Class", "member"}
bool splitDotted(const std::string& s, std::string& cls, std::string& member) {
  // Cuts at the first dot, so "A.b.c" gives "A" and "b.c". Text without a dot, or with nothing
  // before or after it, is refused and leaves both outputs untouched.
  const auto dot = s.find('.');
  if (dot == std::string::npos || dot == 0 || dot + 1 == s.size()) return false;
  cls = s.substr(0, dot);
  member = s.substr(dot + 1);
  return true;
}

// The quotes make an empty value visible, as in KEY="", and show spaces at either end.
std::string quoted(const std::string& s) { return "\"" + s + "\""; }

// Longest run one command may ask for: a day of game time keeps a typo from
// hanging a script for ever, and keeps the frame count far from overflow.
constexpr long long kMaxFrames = 24LL * 3600 * 60;
// At 60 frames a second this is 5184000 frames, the same limit as kMaxFrames.
constexpr double kMaxSeconds = 24.0 * 3600.0;

} // namespace

void addCoreCommands(Console& console) {
  engine::Engine& e = console.engine();

  console.add("frames", "frames N", [&console](const Console::Args& a) {
    if (a.size() != 1) return Reply{{}, true};
    const auto n = wholeNumber(a[0], 0, kMaxFrames);
    if (!n) return Reply::fail(n.error);
    // Stops early once the engine is asked to quit, and still answers without an error.
    console.runFrames(*n);
    return Reply::none();
  });
  console.add("seconds", "seconds S", [&console](const Console::Args& a) {
    if (a.size() != 1) return Reply{{}, true};
    const auto s = realNumber(a[0], 0.0, kMaxSeconds);
    if (!s) return Reply::fail(s.error);
    // Rounded up to whole frames: 0.5 runs 30 frames, and 0.01, which is 0.6 of a frame, runs one.
    console.runSeconds(*s);
    return Reply::none();
  });
  console.add("scene", "scene", [&e](const Console::Args& a) {
    if (!a.empty()) return Reply{{}, true}; // "scene NAME" is not how a scene is loaded: say so
    return Reply::text("scene=" + e.activeSceneName());
  });
  console.add("load", "load NAME", [&e](const Console::Args& a) {
    if (a.size() != 1) return Reply{{}, true};
    // Checked here so that a wrong name reaches the script as an error and changes its exit code.
    if (!e.hasScene(a[0])) return Reply::fail("unknown scene " + a[0]);
    e.loadScene(a[0]);
    return Reply::none();
  });
  console.add("op", "op Class.Operation [INT]", [&e](const Console::Args& a) {
    std::string cls, op;
    // The order matters: a[0] may be read only once the list is known not to be empty.
    if (a.empty() || a.size() > 2 || !splitDotted(a[0], cls, op)) return Reply{{}, true};
    // Stays empty when no number is given, which lets the registry tell "op A.b" from "op A.b 0".
    std::optional<int> arg;
    if (a.size() == 2) {
      const auto v = wholeInt(a[1], INT_MIN, INT_MAX);
      if (!v) return Reply::fail(v.error);
      arg = *v;
    }
    auto r = engine::Registry::instance().call(e, cls, op, arg);
    return r.ok ? Reply::text("ok") : Reply::fail(r.error);
  });
  console.add("pref", "pref int|float|string KEY  or  pref set int|float|string KEY VALUE",
              [&e](const Console::Args& a) {
                auto& prefs = e.prefs();
                // The word count alone separates reading from writing, so "pref set KEY" is taken
                // as a read of type "set" and answers with the type error.
                if (a.size() == 2) {
                  const auto& type = a[0];
                  const auto& key = a[1];
                  if (type == "int") return Reply::text(key + "=" + std::to_string(prefs.getInt(key)));
                  if (type == "float") return Reply::text(key + "=" + engine::formatFloat(prefs.getFloat(key)));
                  if (type == "string") return Reply::text(key + "=" + quoted(prefs.getString(key)));
                  return Reply::fail("type must be int, float or string");
                }
                if (a.size() == 4 && a[0] == "set") {
                  const auto& type = a[1];
                  const auto& key = a[2];
                  const auto& value = a[3];
                  bool written = false;
                  if (type == "int") {
                    // The limits are those of the stored 32-bit type, so 2147483648 is refused
                    // here instead of wrapping in the cast below.
                    const auto v = wholeNumber(value, INT32_MIN, INT32_MAX);
                    if (!v) return Reply::fail(v.error);
                    written = prefs.setInt(key, static_cast<std::int32_t>(*v));
                  } else if (type == "float") {
                    // The full float range is allowed; 1e39 is a finite double but lies beyond it
                    // and is refused.
                    const auto v = realFloat(value, -FLT_MAX, FLT_MAX);
                    if (!v) return Reply::fail(v.error);
                    written = prefs.setFloat(key, *v);
                  } else if (type == "string") {
                    // The value is one word, so text with spaces has to be typed in double quotes.
                    written = prefs.setString(key, value);
                  } else {
                    return Reply::fail("type must be int, float or string");
                  }
                  // Scripts must see a value that did not reach the file.
                  if (!written) return Reply::fail("writing " + key + " failed: " + prefs.lastWriteError());
                  return Reply::none();
                }
                return Reply{{}, true};
              });
  console.add("text", "text OBJECT", [&e](const Console::Args& a) {
    if (a.size() != 1) return Reply{{}, true};
    // Inactive objects count too, so a script can read a label before its screen is shown.
    engine::GameObject* o = e.findIncludingInactive(a[0]);
    if (!o) return Reply::fail("no object " + a[0]);
    auto* label = o->getComponent<engine::Label>();
    if (!label) return Reply::fail(a[0] + " has no label");
    return Reply::text(a[0] + "=" + quoted(label->text()));
  });
  console.add("active", "active OBJECT", [&e](const Console::Args& a) {
    if (a.size() != 1) return Reply{{}, true};
    engine::GameObject* o = e.findIncludingInactive(a[0]);
    if (!o) return Reply::fail("no object " + a[0]);
    // A panel is shown only while it is enabled and every enclosing panel is shown.
    bool shown = o->activeInHierarchy();
    // The panel's own answer replaces the hierarchy's, since an object can be active while its
    // panel is not shown.
    if (const auto* panel = o->getComponent<engine::Panel>()) shown = panel->isShown();
    return Reply::text(a[0] + "=" + (shown ? "true" : "false"));
  });
  console.add("get", "get Class.member", [&e](const Console::Args& a) {
    std::string cls, member;
    if (a.size() != 1 || !splitDotted(a[0], cls, member)) return Reply{{}, true};
    std::string error;
    // The registry fills in the reason when it finds no value, and that becomes the answer.
    auto v = engine::Registry::instance().get(e, cls, member, &error);
    if (!v) return Reply::fail(error);
    return Reply::text(a[0] + "=" + *v);
  });
  console.add("events", "events", [&e](const Console::Args&) {
    Reply r;
    // Without an analytics service the reply stays empty, which prints nothing and is no error.
    if (auto* analytics = e.system<services::AnalyticsService>())
      for (const auto& ev : analytics->sent()) r.lines.push_back(ev.toJson());
    return r;
  });
  console.add("timescale", "timescale", [&e](const Console::Args& a) {
    if (!a.empty()) return Reply{{}, true}; // it only reads the time scale
    return Reply::text("timescale=" + engine::formatFloat(e.time().timeScale()));
  });
}

} // namespace app
