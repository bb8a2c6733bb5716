/*
 * Runs turns back to back on the calling thread, with no pause of its own between them.
 */
#include "engine/device/FrameLoop.h"

#include <chrono>
#include <thread>

namespace engine {

void runFrameLoop(const std::function<bool()>& turn, std::shared_ptr<void> keep) {
  while (turn()) {
  }
  keep.reset();
}

void restOfFrame(double seconds) {
  if (seconds > 0) std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

} // namespace engine
