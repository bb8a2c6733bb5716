// The recorders' members for the console: the player's class-wide state, and
// `get TimeKeeper_AI.MEMBER OBJECT` through memberText.
#include "engine/core/Reflect.h"
#include "playarea/TimeKeeper.h"
#include "playarea/TimeKeeper_AI.h"

namespace {
// The getter keeps a reference and reads the value at each call, so the argument must outlive the
// registry's use of it. Static members do; a local or temporary would not.
template <typename V> engine::Registry::Getter classWide(const V& v) {
  return [&v](engine::Engine&) -> std::optional<std::string> { return engine::toConsoleText(v); };
}
} // namespace

void TimeKeeper::registerBindings() {
  engine::ClassBinding<TimeKeeper>("TimeKeeper")
      .value("indexVal", classWide(indexVal))
      .value("rewindTill", classWide(rewindTill))
      .value("isRewinding", classWide(isRewinding))
      .value("isRecording", classWide(isRecording))
      .value("samples", [](engine::Engine&) -> std::optional<std::string> {
        // The count is computed on request, so there is no variable for classWide to refer to.
        return engine::toConsoleText(sampleCount());
      });
}

void TimeKeeper_AI::registerBindings() {
  engine::ClassBinding<TimeKeeper_AI> binding("TimeKeeper_AI");
  // Each getter copies its name, since it outlives the loop, and looks for a recorder at every
  // read; with none found it gives no value.
  for (const std::string& m : memberNames())
    binding.value(m, [m](engine::Engine& e) -> std::optional<std::string> {
      auto* k = e.findObjectOfType<TimeKeeper_AI>(true);
      if (!k) return std::nullopt;
      return k->memberText(m);
    });
}
