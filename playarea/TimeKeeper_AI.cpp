#include "playarea/TimeKeeper_AI.h"

void TimeKeeper_AI::start() {}
void TimeKeeper_AI::update() {}
void TimeKeeper_AI::onDisable() {}
void TimeKeeper_AI::step(float) {}
void TimeKeeper_AI::Rewind() {}
void TimeKeeper_AI::Reset() {}
std::optional<std::string> TimeKeeper_AI::memberText(std::string_view) const { return std::nullopt; }
const std::vector<std::string>& TimeKeeper_AI::memberNames() {
  static const std::vector<std::string> names{"indexVal", "isRewinding", "isRecording", "listLimit", "rewindTill",
                                              "samples"};
  return names;
}
