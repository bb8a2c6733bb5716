// Console commands of the world: the traffic cars' members, by object name
// when there are several, and the debug drawing of the traffic routes.
#include "app/WorldCommands.h"

#include "app/Console.h"
#include "engine/core/Engine.h"
#include "engine/core/Registry.h"
#include "world/AICarDriving.h"
#include "world/RouteGizmo.h"

namespace app {

void addWorldCommands(Console& console) {
  engine::Engine& e = console.engine();

  // `get Class.member` as every build has it, plus `get AICarDriving.member OBJECT`
  // for one named traffic car (without OBJECT: the first one).
  console.add("get", "get Class.member [OBJECT]", [&e](const Console::Args& a) {
    if (a.empty() || a.size() > 2) return Reply{{}, true};
    const auto dot = a[0].find('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == a[0].size()) return Reply{{}, true};
    const std::string cls = a[0].substr(0, dot);
    const std::string member = a[0].substr(dot + 1);
    if (a.size() == 2) {
      if (cls != "AICarDriving") return Reply::fail("only AICarDriving members are read by object");
      engine::GameObject* o = e.findIncludingInactive(a[1]);
      if (!o) return Reply::fail("no object " + a[1]);
      auto* car = o->getComponent<AICarDriving>();
      if (!car) return Reply::fail(a[1] + " has no AICarDriving");
      auto v = car->memberText(member);
      if (!v) return Reply::fail("AICarDriving has no member " + member);
      return Reply::text(a[0] + "=" + *v);
    }
    std::string error;
    auto v = engine::Registry::instance().get(e, cls, member, &error);
    if (!v) return Reply::fail(error);
    return Reply::text(a[0] + "=" + *v);
  });

  console.add("route", "route on|off", [&e](const Console::Args& a) {
    if (a.size() != 1 || (a[0] != "on" && a[0] != "off")) return Reply{{}, true};
    const int n = RouteGizmo::showAll(e, a[0] == "on");
    return Reply::text("route=" + a[0] + " (" + std::to_string(n) + " routes)");
  });
}

} // namespace app
