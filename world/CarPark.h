#pragma once
// The multi-storey car park "ParkingCity" of the thirty courses: four floors
// joined by ramps, laid out as world/CarParkLayout.h says, with its paint,
// lamps, fittings and the city round it. Static scenery only: the courses put
// their markers, bays and obstacles in it.
//
// Tags: pillars and the top deck's lamp posts and bollards are "Obstacle"
// (hitting one is a crash). Walls, parapets and the ramps' side walls are
// untagged: a car may brush along them.
namespace engine {
class Engine;
}

namespace world {

/// Builds the car park into the scene being built.
void buildCarPark(engine::Engine& engine);

} // namespace world
