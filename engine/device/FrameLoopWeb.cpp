#include "engine/device/FrameLoop.h"

#include <emscripten.h>

namespace engine {
namespace {

struct Loop {
  std::function<bool()> turn;
  std::shared_ptr<void> keep;
};

Loop& loop() {
  static Loop l;
  return l;
}

void onAnimationFrame() {
  Loop& l = loop();
  if (l.turn && !l.turn()) {
    // A page does not quit: the game stops taking frames and the tab stays.
    emscripten_cancel_main_loop();
    l.turn = nullptr;
  }
}

} // namespace

void runFrameLoop(const std::function<bool()>& turn, std::shared_ptr<void> keep) {
  loop().turn = turn;
  loop().keep = std::move(keep);
  // 0: the browser's animation callback, at the display's rate; no simulated
  // endless loop, so this returns and main() ends with the runtime alive.
  emscripten_set_main_loop(onAnimationFrame, 0, 0);
}

void restOfFrame(double) {}

} // namespace engine
