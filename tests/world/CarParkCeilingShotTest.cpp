// The ceiling over a floor the car has driven down to is drawn: down the ramp
// from the floor above (as 3-7 and 2-3 drive), then across the floor at its foot
// (the spot of 2-3's P1 where it went missing), the frame drawn by the real
// renderer is the frame with every ceiling switched on, over the upper half of
// the screen, where the ceiling shows (without it: the sky, or the pillars and
// lamp posts of the storey above). Skipped where no GL context opens; with
// WORLD_SHOTS_DIR set, the frames are also written there.
#include "engine/core/Engine.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/physics/RigidBody.h"
#include "tests/ui/OffscreenShot.h"
#include "vehicle/ChaseCamera.h"
#include "vehicle/VehicleController.h"
#include "world/CarModels.h"
#include "world/CarPark.h"
#include "world/CarParkLayout.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

using namespace world::carpark;

constexpr double kFrame = 1.0 / 60.0;

class CarParkCeilingShot : public ::testing::TestWithParam<int> {};

TEST_P(CarParkCeilingShot, AFloorDrivenDownToIsDrawnWithItsCeiling) {
  const std::unique_ptr<engine::Window> window = shottest::openWindow();
  if (!window) GTEST_SKIP() << "no GL context here (or a sanitizer build)";
  const int w = window->drawableWidth(), h = window->drawableHeight();
  {
    const int floor = GetParam();
    const std::string name = "P" + std::to_string(floor + 1);
    engine::Engine e;
    world::buildCarPark(e);
    auto& car = e.createObject("My_Car");
    auto put = [&](float x, float y, float z, float yaw) {
      car.transform().setPosition({x, y, z});
      car.transform().setEulerAngles({0.0f, yaw, 0.0f});
    };
    // On the floor above, at the top of the ramp down.
    put(kRampStrip.x1 + 1.5f, kFloorHeight[static_cast<size_t>(floor + 1)], kRampStrip.centerZ(), 270.0f);
    const world::CarModel model = world::buildPlayerCar(car, 0);
    model.parts.controller->cameraConfig = {7.0f, 2.9f}; // as the course sets it
    model.parts.body->setKinematic(true);
    auto& rig = e.createObject("Main Camera");
    rig.addComponent<vehicle::ChaseCamera>().setTarget(&car.transform());
    for (int i = 0; i < 30; ++i) e.step(kFrame);
    // West down the ramp at about 29 km/h onto the landing at its foot, then round the floor (a jump) to
    // stand facing east across it. Nothing is drawn on the way.
    for (float x = kRampStrip.x1 + 1.5f; x > kRampStrip.x0 - 4.0f; x -= 0.13f) {
      put(x, rampHeight(floor, x), kRampStrip.centerZ(), 270.0f);
      e.step(kFrame);
    }
    put(5.0f, kFloorHeight[static_cast<size_t>(floor)], 12.7f, 90.0f);
    for (int i = 0; i < 60; ++i) e.step(kFrame);
    e.addSystem(std::make_unique<engine::RenderSystem>(engine::RenderSystem::makeGlBackend()));
    // No time passes between the two frames: only the ceilings differ.
    const auto drawn = shottest::drawFrame(e, *window, 0.0);
    for (int k = 1; k < kFloors; ++k)
      e.find("CarPark_Ceiling" + std::to_string(k))->getComponent<engine::MeshRenderer>()->setEnabled(true);
    const auto ceiled = shottest::drawFrame(e, *window, 0.0);
    shottest::checkFrame(drawn, *window, "down-to-" + name, std::nullopt, 0, "WORLD_SHOTS_DIR", "car-park");
    size_t differ = 0, total = 0;
    for (int y = 0; y < h / 2; y += 3)
      for (int x = 0; x < w; x += 3, ++total) {
        const size_t at = (static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4;
        for (size_t c = 0; c < 3; ++c)
          if (std::abs(int{drawn[at + c]} - int{ceiled[at + c]}) > 24) {
            ++differ;
            break;
          }
      }
    EXPECT_LT(differ, total / 100) << "on " << name << " the ceiling over the car is missing from "
                                   << 100.0 * static_cast<double>(differ) / static_cast<double>(total)
                                   << "% of the upper half";
  }
}

INSTANTIATE_TEST_SUITE_P(Floors, CarParkCeilingShot, ::testing::Values(2, 1, 0),
                         [](const ::testing::TestParamInfo<int>& p) { return "P" + std::to_string(p.param + 1); });

} // namespace
