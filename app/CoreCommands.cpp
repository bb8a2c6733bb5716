#include "app/Console.h"
#include "engine/core/Engine.h"
#include "engine/core/Registry.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "services/AnalyticsService.h"

#include <charconv>
#include <optional>

namespace app {
namespace {

std::optional<long long> toInt(const std::string& s) {
  long long v = 0;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || p != s.data() + s.size()) return std::nullopt;
  return v;
}

std::optional<double> toDouble(const std::string& s) {
  try {
    size_t used = 0;
    const double v = std::stod(s, &used);
    if (used != s.size()) return std::nullopt;
    return v;
  } catch (...) {
    return std::nullopt;
  }
}

// "Class.member" -> {"Class", "member"}
bool splitDotted(const std::string& s, std::string& cls, std::string& member) {
  const auto dot = s.find('.');
  if (dot == std::string::npos || dot == 0 || dot + 1 == s.size()) return false;
  cls = s.substr(0, dot);
  member = s.substr(dot + 1);
  return true;
}

std::string quoted(const std::string& s) { return "\"" + s + "\""; }

} // namespace

void addCoreCommands(Console& console) {
  engine::Engine& e = console.engine();

  console.add("frames", "frames N", [&console](const Console::Args& a) {
    auto n = a.size() == 1 ? toInt(a[0]) : std::nullopt;
    if (!n || *n < 0) return Reply{{}, true};
    console.runFrames(*n);
    return Reply::none();
  });
  console.add("seconds", "seconds S", [&console](const Console::Args& a) {
    auto s = a.size() == 1 ? toDouble(a[0]) : std::nullopt;
    if (!s || *s < 0) return Reply{{}, true};
    console.runSeconds(*s);
    return Reply::none();
  });
  console.add("scene", "scene", [&e](const Console::Args&) { return Reply::text("scene=" + e.activeSceneName()); });
  console.add("load", "load NAME", [&e](const Console::Args& a) {
    if (a.size() != 1) return Reply{{}, true};
    if (!e.hasScene(a[0])) return Reply::fail("unknown scene " + a[0]);
    e.loadScene(a[0]);
    return Reply::none();
  });
  console.add("op", "op Class.Operation [INT]", [&e](const Console::Args& a) {
    std::string cls, op;
    if (a.empty() || a.size() > 2 || !splitDotted(a[0], cls, op)) return Reply{{}, true};
    std::optional<int> arg;
    if (a.size() == 2) {
      auto v = toInt(a[1]);
      if (!v) return Reply::fail("argument must be an integer");
      arg = static_cast<int>(*v);
    }
    auto r = engine::Registry::instance().call(e, cls, op, arg);
    return r.ok ? Reply::text("ok") : Reply::fail(r.error);
  });
  console.add("pref", "pref int|float|string KEY  or  pref set int|float|string KEY VALUE",
              [&e](const Console::Args& a) {
                auto& prefs = e.prefs();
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
                  if (type == "int") {
                    auto v = toInt(value);
                    if (!v || *v < INT32_MIN || *v > INT32_MAX) return Reply::fail("not a 32-bit integer: " + value);
                    prefs.setInt(key, static_cast<std::int32_t>(*v));
                  } else if (type == "float") {
                    auto v = toDouble(value);
                    if (!v) return Reply::fail("not a number: " + value);
                    prefs.setFloat(key, static_cast<float>(*v));
                  } else if (type == "string") {
                    prefs.setString(key, value);
                  } else {
                    return Reply::fail("type must be int, float or string");
                  }
                  return Reply::none();
                }
                return Reply{{}, true};
              });
  console.add("text", "text OBJECT", [&e](const Console::Args& a) {
    if (a.size() != 1) return Reply{{}, true};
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
    if (const auto* panel = o->getComponent<engine::Panel>()) shown = panel->isShown();
    return Reply::text(a[0] + "=" + (shown ? "true" : "false"));
  });
  console.add("get", "get Class.member", [&e](const Console::Args& a) {
    std::string cls, member;
    if (a.size() != 1 || !splitDotted(a[0], cls, member)) return Reply{{}, true};
    std::string error;
    auto v = engine::Registry::instance().get(e, cls, member, &error);
    if (!v) return Reply::fail(error);
    return Reply::text(a[0] + "=" + *v);
  });
  console.add("events", "events", [&e](const Console::Args&) {
    Reply r;
    if (auto* analytics = e.system<services::AnalyticsService>())
      for (const auto& ev : analytics->sent()) r.lines.push_back(ev.toJson());
    return r;
  });
  console.add("timescale", "timescale", [&e](const Console::Args&) {
    return Reply::text("timescale=" + engine::formatFloat(e.time().timeScale()));
  });
}

} // namespace app
