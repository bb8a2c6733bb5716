#pragma once
namespace engine {
class Engine;
}

namespace play {
/// Builds the course scene "ParkingCity".
void buildParkingCityScene(engine::Engine& engine);
} // namespace play
