#pragma once
namespace engine {
class Engine;
}

namespace play {
/// Builds the course scene "ParkingCity".
void buildParkingCityScene(engine::Engine& engine);
/// The course scene with the small test course at mode 1, level 1 ("ParkingCityFixture").
void buildParkingCityFixtureScene(engine::Engine& engine);
} // namespace play
