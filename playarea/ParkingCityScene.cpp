#include "playarea/ParkingCityScene.h"

#include "engine/core/Engine.h"

namespace play {

void buildParkingCityScene(engine::Engine& engine) {
  auto& camera = engine.createObject("Main Camera");
  camera.setTag("MainCamera");
}

} // namespace play
