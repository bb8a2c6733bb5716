// Console commands of the course: a traffic car's rewind recorder by object
// name, and moving a slider as a drag would (the rewind slider's scrubbing).
// The course's members and buttons themselves go through `get` and `op`.
#include "app/PlayCommands.h"

#include "app/Console.h"
#include "app/ConsoleNumbers.h"
#include "engine/core/Engine.h"
#include "engine/core/Registry.h"
#include "engine/ui/Slider.h"
#include "playarea/TimeKeeper_AI.h"

#include <cfloat>
#include <cmath>
#include <string>

namespace app {

void addPlayCommands(Console& console) {
  engine::Engine& e = console.engine();

  // `get TimeKeeper_AI.member OBJECT` for one named traffic car; everything else as before.
  Console::Handler previous = console.handler("get");
  console.add("get", "get Class.member [OBJECT]", [&e, previous](const Console::Args& a) {
    const std::string prefix = "TimeKeeper_AI.";
    if (a.size() == 2 && a[0].rfind(prefix, 0) == 0) {
      const std::string member = a[0].substr(prefix.size());
      engine::GameObject* o = e.findIncludingInactive(a[1]);
      if (!o) return Reply::fail("no object " + a[1]);
      auto* keeper = o->getComponent<TimeKeeper_AI>();
      if (!keeper) return Reply::fail(a[1] + " has no TimeKeeper_AI");
      auto v = keeper->memberText(member);
      if (!v) return Reply::fail("TimeKeeper_AI has no member " + member);
      return Reply::text(a[0] + "=" + *v);
    }
    if (previous) return previous(a);
    return Reply{{}, true};
  });

  console.add("slider", "slider OBJECT VALUE", [&e](const Console::Args& a) {
    if (a.size() != 2) return Reply{{}, true};
    // Any finite value: the slider clamps it into its range.
    const auto value = realFloat(a[1], -FLT_MAX, FLT_MAX);
    if (!value) return Reply::fail(value.error);
    engine::GameObject* o = e.findIncludingInactive(a[0]);
    if (!o) return Reply::fail("no object " + a[0]);
    auto* slider = o->getComponent<engine::Slider>();
    if (!slider) return Reply::fail(a[0] + " has no slider");
    if (!slider->canReceive()) return Reply::fail(a[0] + " is hidden or not interactable");
    // As a drag: clamped into the range, whole steps where the slider takes them, listeners told.
    slider->setValue(slider->wholeNumbers ? std::round(*value) : *value);
    return Reply::text(a[0] + "=" + engine::formatFloat(static_cast<double>(slider->value())));
  });
}

} // namespace app
