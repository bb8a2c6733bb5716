#pragma once
// The frame loop's seam with the platform. On the desktop the loop is ours:
// a plain loop, each turn pacing itself. In a page it is the browser's
// animation callback: a turn must never block (the browser paces the frames),
// and the loop outlives the call that starts it.
#include <functional>
#include <memory>

namespace engine {

/// Calls turn() once a frame until it returns false. On the desktop it
/// returns when the game ends. In a page it returns at once and the turns go
/// on from the browser's animation callback; `keep` (what the turns use) lives
/// as long as they do.
void runFrameLoop(const std::function<bool()>& turn, std::shared_ptr<void> keep);

/// Sleeps for the rest of a frame; in a page it returns at once.
void restOfFrame(double seconds);

} // namespace engine
