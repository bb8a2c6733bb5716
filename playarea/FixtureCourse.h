#pragma once
// A small test course for mode 1, level 1, laid around that level's start
// spot: a floor, four markers in a row ahead of the car, a parking bay after
// them, one barrier beside the lane and one traffic car on a loop beyond it.
// Its groups are "ObstaclePoint0" and "AllCheckPoint0", inactive until the
// level controller arms them, as the real courses are.
#include "world/CarParkLayout.h"

namespace engine {
class Engine;
}

namespace play {

/// Where the fixture's things are (world, m): the lane runs along +x at z = kLaneZ.
namespace fixture {
// On the car park's ground floor, where the level's start spot is.
inline constexpr float kFloorY = world::carpark::kFloorHeight[0];
inline constexpr float kLaneZ = 12.73592f;
inline constexpr float kMarkerX[4] = {-2.0f, 6.0f, 14.0f, 22.0f};
inline constexpr float kBayX = 32.0f;
inline constexpr float kBarrierX = 8.0f;
inline constexpr float kBarrierZ = 6.0f;
} // namespace fixture

/// `ownFloor`: lay the course's own floor (off where the car park's ground floor is already there).
void buildFixtureCourse(engine::Engine& engine, bool ownFloor = true);

} // namespace play
