#pragma once
// The aids that help a player see on the course: the parking sensors, the
// course card before the first move, the checkpoint counter, the first-play
// hints and the map on the pause panel. They only show and tell: none of them
// drives, and none changes the clock, the stars or the parking test.
namespace engine {
class Engine;
}
class PlayArea;

namespace course {

/// Builds every aid over the course interface (after it, so they find its panels);
/// `realCourse` is false for the test ground and the test course, which have no course card.
void buildDrivingAids(engine::Engine& e, PlayArea& playArea, bool realCourse);

} // namespace course
