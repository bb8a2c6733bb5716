#pragma once
// The course as the autopilot sees it: the level's markers, in order, as
// rectangles to touch, then its parking place with the heading "TurnAround"
// asks for; the ground from the scene's colliders without the cars that move.
// "Show me" hands the player car to it for the rest of the attempt; touching
// any driving control hands the car back.
namespace autopilot {
class Autopilot;
}
namespace engine {
class Engine;
}

namespace play {

/// The autopilot of the running course's player car, set up for this level (added on first use);
/// null when no course or no player car runs.
autopilot::Autopilot* courseAutopilot(engine::Engine& engine);

/// "Show me": the autopilot plans from here while the car holds; with the first route the attempt
/// becomes a demo (no stars, time, score or "Win" event) and it drives. Without a way after a few
/// tries it hands the car back. False when there is no player car.
bool startDemo(engine::Engine& engine);

/// The player takes the car back (the attempt stays a demo).
void stopDemo(engine::Engine& engine);

} // namespace play
