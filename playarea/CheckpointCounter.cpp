/*
 * Rewrites the star count from the play area on every update, and leaves the label alone while
 * either is missing.
 */
#include "playarea/CheckpointCounter.h"

#include "engine/ui/Label.h"
#include "playarea/PlayArea.h"

#include <algorithm>
#include <fmt/format.h>

std::string CheckpointCounter::words(int passed, int all) {
  // 5 of 4 reads "4/4"; a negative total counts as 0, which also keeps clamp's bounds in order.
  return fmt::format("{}/{}", std::clamp(passed, 0, std::max(all, 0)), std::max(all, 0));
}

void CheckpointCounter::update() {
  PlayArea* pa = PlayArea::instance;
  if (!pa || !text) return;
  text->setText(words(pa->CurrentCheckPoint, static_cast<int>(pa->CheckPoint.size())));
}
