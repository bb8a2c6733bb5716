// Which floors and ceilings the car park draws for a camera at a height, and the switch as a camera moves.
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "world/CarPark.h"
#include "world/CarParkCulling.h"
#include "world/CarParkLayout.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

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

TEST(CarParkCulling, ACameraPutDownNearAThresholdOrCuttingAwayTheStoreysAboveShowsTheFloorUnderIt) {
  engine::Engine e;
  world::buildCarPark(e);
  auto& cam = e.createObject("Cam");
  auto& lens = cam.addComponent<engine::Camera>();
  auto shown = [&](const std::string& name) { return e.find(name)->getComponent<engine::MeshRenderer>()->enabled(); };
  struct Case {
    const char* what;
    float y, cut;
    int floor; // 1..4
  };
  const float open = std::numeric_limits<float>::infinity();
  for (const Case& c : {Case{"put down 0.2 m under P1's ceiling", kFloorHeight[0] + 2.6f, open, 1},
                        Case{"11 m over P1, cut 2.3 m up", kFloorHeight[0] + 11.0f, kFloorHeight[0] + 2.3f, 1},
                        Case{"11 m over P2, cut 2.5 m up", kFloorHeight[1] + 11.0f, kFloorHeight[1] + 2.5f, 2},
                        Case{"11 m over P3, cut at its ceiling's margin", kFloorHeight[2] + 11.0f,
                             kFloorHeight[2] + kCeilingHeight[2] - 0.1f, 3}}) {
    // From the top deck, where the sets are those of the deck.
    lens.cutHeight = open;
    cam.transform().setPosition({0, kFloorHeight[3] + 2.0f, 0});
    e.step(1.0 / 60.0);
    ASSERT_FALSE(shown("CarPark_Floor1"));
    cam.transform().setPosition({0, c.y, 0});
    lens.cutHeight = c.cut;
    e.step(1.0 / 60.0);
    EXPECT_TRUE(shown("CarPark_Floor" + std::to_string(c.floor))) << c.what;
  }
}

} // namespace
