// Which floors and ceilings the car park draws for a camera at a height, and the switch as a camera moves.
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "world/CarPark.h"
#include "world/CarParkCulling.h"
#include "world/CarParkLayout.h"

#include <gtest/gtest.h>

namespace {

using world::CarParkCulling;
using namespace world::carpark;

TEST(CarParkCulling, TheTwoNearestFloorsBelowAndCeilingsAboveShow) {
  struct Case {
    float y;
    unsigned floors, ceilings;
  };
  const Case cases[] = {
      {kFloorHeight[0] + 1.5f, 0b0001, 0b011},  // on the ground floor
      {kFloorHeight[1] + 2.0f, 0b0011, 0b110},  // on P2
      {kFloorHeight[2] + 2.0f, 0b0110, 0b100},  // on P3: its ceiling is the last
      {kFloorHeight[3] + 2.5f, 0b1100, 0b000},  // over the open deck
      {kFloorHeight[0] + 3.2f, 0b0001, 0b110},  // in the lowest ramp's tunnel, above P1's ceiling
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CarParkCulling::visibleFloors(c.y), c.floors) << c.y;
    EXPECT_EQ(CarParkCulling::visibleCeilings(c.y), c.ceilings) << c.y;
  }
}

TEST(CarParkCulling, ACameraGoingUpSwitchesTheFloorsOnceClearOfTheThreshold) {
  engine::Engine e;
  world::buildCarPark(e);
  auto& cam = e.createObject("Cam");
  cam.addComponent<engine::Camera>();
  auto shown = [&](const char* name) { return e.find(name)->getComponent<engine::MeshRenderer>()->enabled(); };
  cam.transform().setPosition({0, kFloorHeight[0] + 1.5f, 0});
  e.step(1.0 / 60.0);
  EXPECT_TRUE(shown("CarPark_Floor1"));
  EXPECT_FALSE(shown("CarPark_Floor2"));
  // Just past P2's height: nothing changes yet.
  cam.transform().setPosition({0, kFloorHeight[1] + 0.1f, 0});
  e.step(1.0 / 60.0);
  EXPECT_FALSE(shown("CarPark_Floor2"));
  cam.transform().setPosition({0, kFloorHeight[1] + 1.5f, 0});
  e.step(1.0 / 60.0);
  EXPECT_TRUE(shown("CarPark_Floor2"));
  EXPECT_TRUE(shown("CarPark_Floor1"));
  EXPECT_FALSE(shown("CarPark_Ceiling1"));
  EXPECT_TRUE(shown("CarPark_Ceiling2"));
}

} // namespace
