// The car park's plan against the levels' start spots, and the plan's own queries.
#include "world/CarParkLayout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace {

using namespace world::carpark;

struct Spot {
  int mode, level;
  float x, y, z, yaw;
};
// The start spots of the thirty levels (car origin, yaw).
const Spot kSpots[] = {
    {1, 1, -11.98785f, -25.86f, 12.73592f, 90},  {1, 2, -8.15f, -26.294f, 12.93f, 90}, {1, 3, 37.77f, -26.14f, 22.62f, 0},
    {1, 4, 23.56f, -21.98f, 19.4f, 180},         {1, 5, 19.31f, -21.81f, 19.08f, 180}, {1, 6, -7.05f, -26.26f, 9.74f, 90},
    {1, 7, 25.79f, -21.81f, -31.761f, 270},      {1, 8, 11.26f, -21.77f, -6.53f, 90},  {1, 9, -8.53f, -26.24f, 8.97f, 90},
    {1, 10, -8.62f, -26.03f, 13.22f, 90},        {2, 1, 27.64f, -17.23f, -16.51f, 0},  {2, 2, 10.98f, -17.35f, 19.33f, 180},
    {2, 3, 10.35f, -21.84f, 9.72f, 90},          {2, 4, -5.96f, -25.84f, -18.31f, -60}, {2, 5, 27.79f, -17.35f, 19.33f, 0},
    {2, 6, 19.08f, -21.6f, -23.23f, 180},        {2, 7, 19.02f, -13.25f, -16.45f, 0},  {2, 8, -5.1f, -25.96f, 42.8f, 270},
    {2, 9, 26.4f, -13.11f, 45.9f, 0},            {2, 10, 19.29f, -13.07f, 4.75f, 0},   {3, 1, 33.74f, -17.58f, -31.58f, 270},
    {3, 2, -11.69f, -25.9f, -4.7f, 270},         {3, 3, 23.37f, -21.68f, 4.77f, 0},    {3, 4, 32.1f, -21.92f, -11.37f, 270},
    {3, 5, -5.62f, -25.9f, -19.32f, 270},        {3, 6, 10.94f, -13.03f, -22.98f, 180}, {3, 7, 10.85f, -13.31f, 40.19f, 180},
    {3, 8, 15.22f, -21.69f, 47.3f, 0},           {3, 9, 26.4f, -13.11f, 45.9f, 0},     {3, 10, -5.1f, -25.96f, 42.8f, 270},
};
// The biggest car model, a little grown.
constexpr float kHalfWidth = 0.95f, kHalfLength = 2.15f;

TEST(CarParkLayoutTest, EveryStartSpotIsOnAFloorWithRoomToDriveOff) {
  for (const Spot& s : kSpots) {
    SCOPED_TRACE(testing::Message() << "mode " << s.mode << " level " << s.level);
    const int floor = nearestFloor(s.y);
    EXPECT_NEAR(kFloorHeight[floor], s.y, 0.35f);
    float surface = 0;
    ASSERT_TRUE(surfaceBelow(s.x, s.y + 0.3f, s.z, surface));
    EXPECT_FLOAT_EQ(surface, kFloorHeight[floor]);
    EXPECT_TRUE(rectClear(floor, s.x, s.z, s.yaw, kHalfWidth, kHalfLength, 0.2f)) << "the car itself";
    // Five metres of clear floor ahead of the bumper, the car's width.
    const float a = s.yaw * 3.14159265f / 180.0f;
    const float ahead = kHalfLength + 2.5f;
    EXPECT_TRUE(rectClear(floor, s.x + std::sin(a) * ahead, s.z + std::cos(a) * ahead, s.yaw, kHalfWidth, 2.5f, 0.1f))
        << "the way ahead";
  }
}

TEST(CarParkLayoutTest, FloorsClimbUpwardWithRoomUnderEveryCeiling) {
  for (int k = 1; k < kFloors; ++k) {
    EXPECT_GT(kFloorHeight[k], kFloorHeight[k - 1]);
    EXPECT_GT(slabThickness(k), 0.3f) << k;
  }
  for (int k = 0; k + 1 < kFloors; ++k) EXPECT_GE(kCeilingHeight[k], 2.6f) << k;
  EXPECT_LE(kFootprint.x0, -15.0f);
  EXPECT_GE(kFootprint.x1, 40.0f);
  EXPECT_LE(kFootprint.z0, -35.0f);
  EXPECT_GE(kFootprint.z1, 50.0f);
}

TEST(CarParkLayoutTest, RampsMeetTheFloorsAtTheirEndsAndStayGentle) {
  for (int k = 0; k < static_cast<int>(kRamps.size()); ++k) {
    const Ramp& r = kRamps[k];
    EXPECT_EQ(r.toFloor, r.fromFloor + 1);
    EXPECT_FLOAT_EQ(rampHeight(k, r.area.x0), kFloorHeight[r.fromFloor]);
    EXPECT_FLOAT_EQ(rampHeight(k, r.area.x1), kFloorHeight[r.toFloor]);
    const float gradient = (kFloorHeight[r.toFloor] - kFloorHeight[r.fromFloor]) / (r.area.x1 - r.area.x0);
    EXPECT_LT(gradient, 0.15f) << k;
    // Headroom over the ramp: the one above runs parallel a storey higher.
    if (k + 1 < static_cast<int>(kRamps.size())) {
      EXPECT_GT(rampHeight(k + 1, 0.0f) - kRampSlabThickness - rampHeight(k, 0.0f), 3.5f);
    }
  }
  float y = 0;
  // Halfway up ramp 1 from floor 1, a car dropped a little above lands on that ramp.
  const float mid = kRampStrip.centerX();
  ASSERT_TRUE(surfaceBelow(mid, rampHeight(1, mid) + 0.2f, kRampStrip.centerZ(), y));
  EXPECT_FLOAT_EQ(y, rampHeight(1, mid));
}

TEST(CarParkLayoutTest, QueriesSeePillarsWallsAndTheStrip) {
  struct Case {
    int floor;
    float x, z;
    bool onFloor, blocked;
  };
  const Case cases[] = {
      {0, 9.0f, 0.0f, true, false},                       // aisle
      {0, kPillarX[1], kPillarZ[3], true, true},          // in a pillar
      {0, kPillarX[1] + 0.5f, kPillarZ[3], true, false},  // beside it
      {3, kPillarX[1] + 0.25f, kPillarZ[3], true, false}, // beside the thinner lamp post of the top deck
      {0, 0.0f, 29.0f, false, true},                      // ramp strip
      {3, -7.1f, 29.0f, false, true},                     // parapet at the well's end
      {2, -7.1f, 29.0f, true, false},                     // the west landing below
      {1, -20.5f, 0.0f, false, true},                     // outside the walls
      {4, 9.0f, 0.0f, false, true},                       // no such floor
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.floor << " " << c.x << "," << c.z);
    EXPECT_EQ(onFloor(c.floor, c.x, c.z), c.onFloor);
    EXPECT_EQ(blocked(c.floor, c.x, c.z), c.blocked);
  }
  EXPECT_TRUE(blocked(0, kPillarX[1] + 0.5f, kPillarZ[3], 0.3f)) << "clearance grows the pillar";
}

TEST(CarParkLayoutTest, BaysAreRealFloorClearOfPillarsAndEachOther) {
  for (int f = 0; f < kFloors; ++f) {
    std::set<int> ids;
    ASSERT_GT(bayCount(f), 60);
    for (int i = 0; i < bayCount(f); ++i) {
      const Bay b = bay(f, i);
      ASSERT_GE(b.id, 0);
      EXPECT_TRUE(ids.insert(b.id).second);
      const float depth = b.area.x1 - b.area.x0, width = b.area.z1 - b.area.z0;
      // A parked car of the biggest model fits nose in, with no pillar, wall or ramp in the bay.
      EXPECT_TRUE(rectClear(f, b.area.centerX(), b.area.centerZ(), b.noseInYaw, width / 2 - 0.02f, depth / 2 - 0.02f))
          << "P" << f + 1 << "-" << b.id;
      EXPECT_GT(width, 2 * kHalfWidth + 0.4f);
      EXPECT_GT(depth, 2 * kHalfLength);
      Bay again{};
      ASSERT_TRUE(findBay(f, b.id, again));
      EXPECT_FLOAT_EQ(again.area.x0, b.area.x0);
    }
  }
  // A bay left unpainted for a start spot is not found.
  const BayId& r = kRemovedBays[0];
  Bay none{};
  EXPECT_FALSE(findBay(r.floor, ((r.line * 2 + r.side) * 4 + r.band) * 3 + r.slot, none));
}

} // namespace
